#include "base/bmp_header.h"

#include <cstdint>
#include <fstream>

#include "platform/files/files.h"

namespace {

// The file header and the largest info header we look at (Windows V5).
constexpr size_t header_bytes = 14 + 124;
constexpr uint32_t os2_info_size = 12;
constexpr uint32_t windows_info_size = 40;
constexpr uint32_t largest_info_size = 124;
// Between the headers and the pixels: at most a palette of 256 colours and three colour masks.
constexpr uint32_t largest_gap = 256 * 4 + 3 * 4;

// Run-length pictures (compression 1 and 2) are left out on purpose: the loader follows their runs
// past the end of its own buffer, and the game's pictures never use them.
enum Compression : uint32_t { rgb = 0, bitfields = 3 };

uint32_t little(const unsigned char* at, int bytes) {
  uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    value = (value << 8) | at[i];
  }
  return value;
}

bool known_format(uint32_t bits, uint32_t compression) {
  switch (compression) {
    case rgb:
      return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
    case bitfields:
      return bits == 16 || bits == 32;
    default:
      return false;
  }
}

}  // namespace

namespace {

// Judges the headers at the start of a file of `file_size` bytes, of which `read` were read into
// `header`. True when sound, with `layout` and the bytes up to the end of the pixels in `end`.
bool judge(const unsigned char* header, std::streamoff read, std::streamoff file_size,
           Bmp_layout& layout, int64_t& end) {
  if (read < 14 + os2_info_size || header[0] != 'B' || header[1] != 'M') {
    return false;
  }
  const uint32_t pixels_at = little(header + 10, 4);
  const uint32_t info_size = little(header + 14, 4);

  int64_t width = 0;
  int64_t height = 0;
  uint32_t planes = 0;
  uint32_t bits = 0;
  uint32_t compression = rgb;
  if (info_size == os2_info_size) {
    width = little(header + 18, 2);
    height = little(header + 20, 2);
    planes = little(header + 22, 2);
    bits = little(header + 24, 2);
  } else if (info_size >= windows_info_size && info_size <= largest_info_size &&
             read >= 14 + windows_info_size) {
    width = static_cast<int32_t>(little(header + 18, 4));
    height = static_cast<int32_t>(little(header + 22, 4));
    planes = little(header + 26, 2);
    bits = little(header + 28, 2);
    compression = little(header + 30, 4);
  } else {
    return false;
  }
  // A negative height is a picture stored top row first, which the loader does not read.
  const int64_t rows = height;
  if (planes != 1 || !known_format(bits, compression) || width < 1 ||
      width > largest_picture_width || rows < 1 || rows > largest_picture_height) {
    return false;
  }
  const int64_t headers_end = 14 + info_size;
  if (pixels_at < headers_end || pixels_at > headers_end + largest_gap || pixels_at >= file_size) {
    return false;
  }
  const int64_t row_bytes = (width * bits + 31) / 32 * 4;
  end = pixels_at + row_bytes * rows;
  layout = {pixels_at, info_size,  static_cast<int32_t>(width), static_cast<int32_t>(height),
            bits,      compression};
  return end <= file_size;
}

// Opens `path` and judges its headers; the file is left at its start.
bool open_and_judge(const std::string& path, std::ifstream& file, Bmp_layout& layout,
                    int64_t& end) {
  file = open_regular_file(path, std::ios::binary);
  if (!file) {
    return false;
  }
  file.seekg(0, std::ios::end);
  const std::streamoff file_size = file.tellg();
  file.seekg(0);
  unsigned char header[header_bytes] = {};
  file.read(reinterpret_cast<char*>(header), header_bytes);
  const std::streamoff read = file.gcount();
  file.clear();
  file.seekg(0);
  return judge(header, read, file_size, layout, end);
}

}  // namespace

bool bmp_header_sound(const std::string& path) {
  std::ifstream file;
  Bmp_layout layout{};
  int64_t end = 0;
  return open_and_judge(path, file, layout, end);
}

bool read_sound_bmp(const std::string& path, std::vector<unsigned char>& bytes,
                    Bmp_layout& layout) {
  std::ifstream file;
  int64_t end = 0;
  if (!open_and_judge(path, file, layout, end)) {
    return false;
  }
  // At most the largest picture's pixels and the headers before them: a few megabytes.
  bytes.resize(static_cast<size_t>(end));
  file.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(end));
  return file.gcount() == end;
}
