#include "base/bmp_pixels.h"

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

constexpr uint32_t windows_info_size = 40;
constexpr uint32_t file_header_size = 14;

// The BMP bytes as a file for Allegro's loader: it reads them byte by byte through these.
struct Bytes_read {
  const std::vector<unsigned char>* bytes;
  size_t at;
};

int bytes_close(void*) {
  return 0;
}

int bytes_getc(void* userdata) {
  auto* read = static_cast<Bytes_read*>(userdata);
  return read->at < read->bytes->size() ? (*read->bytes)[read->at++] : EOF;
}

int bytes_ungetc(int c, void* userdata) {
  auto* read = static_cast<Bytes_read*>(userdata);
  if (read->at == 0) {
    return EOF;
  }
  --read->at;
  return c;
}

long bytes_fread(void* p, long n, void* userdata) {
  auto* read = static_cast<Bytes_read*>(userdata);
  const size_t left = read->bytes->size() - read->at;
  const size_t count = n < 0 ? 0 : std::min(left, static_cast<size_t>(n));
  std::memcpy(p, read->bytes->data() + read->at, count);
  read->at += count;
  return static_cast<long>(count);
}

int bytes_putc(int, void*) {
  return EOF;
}

long bytes_fwrite(const void*, long, void*) {
  return 0;
}

int bytes_fseek(void* userdata, int offset) {
  auto* read = static_cast<Bytes_read*>(userdata);
  if (offset < 0 || static_cast<size_t>(offset) > read->bytes->size() - read->at) {
    return -1;
  }
  read->at += static_cast<size_t>(offset);
  return 0;
}

int bytes_feof(void* userdata) {
  auto* read = static_cast<Bytes_read*>(userdata);
  return read->at >= read->bytes->size() ? 1 : 0;
}

int bytes_ferror(void*) {
  return 0;
}

const PACKFILE_VTABLE bytes_vtable = {bytes_close, bytes_getc, bytes_ungetc,
                                      bytes_fread, bytes_putc, bytes_fwrite,
                                      bytes_fseek, bytes_feof, bytes_ferror};

BITMAP* loaded_by_allegro(const std::vector<unsigned char>& bytes) {
  Bytes_read read{&bytes, 0};
  PACKFILE* file = pack_fopen_vtable(&bytes_vtable, &read);
  if (file == nullptr) {
    return nullptr;
  }
  BITMAP* picture = load_bmp_pf(file, nullptr);
  pack_fclose(file);
  return picture;
}

// Whether the loader would make a 32-bit bitmap of a 24-bit file: a 32-bit game that lets it
// convert.
bool loads_into_32_bits() {
  return get_color_depth() == 32 && (get_color_conversion() & COLORCONV_24_TO_32) != 0;
}

// The loader's reading of an uncompressed 24-bit picture into 32 bits: the rows bottom first,
// each padded to four bytes, every pixel blue, green, red, made into the game's colour.
BITMAP* read_24_bits(const std::vector<unsigned char>& bytes, const Bmp_layout& layout) {
  BITMAP* picture = create_bitmap_ex(32, layout.width, layout.height);
  if (picture == nullptr) {
    return nullptr;
  }
  const size_t row_bytes = (static_cast<size_t>(layout.width) * 3 + 3) / 4 * 4;
  for (int32_t row = 0; row < layout.height; ++row) {
    const unsigned char* from = bytes.data() + layout.pixels_at + row_bytes * row;
    auto* to = reinterpret_cast<uint32_t*>(picture->line[layout.height - 1 - row]);
    for (int32_t x = 0; x < layout.width; ++x, from += 3) {
      to[x] = static_cast<uint32_t>(makecol32(from[2], from[1], from[0]));
    }
  }
  return picture;
}

}  // namespace

BITMAP* bitmap_of_bmp(const std::vector<unsigned char>& bytes, const Bmp_layout& layout) {
  const bool plain_24_bits = layout.bits == 24 && layout.compression == 0 &&
                             layout.info_size == windows_info_size &&
                             layout.pixels_at == file_header_size + windows_info_size;
  if (plain_24_bits && loads_into_32_bits()) {
    return read_24_bits(bytes, layout);
  }
  return loaded_by_allegro(bytes);
}
