#include "platform/wav_sample.h"

#include <allegro.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>

#include "platform/files.h"

namespace {

uint32_t little(const std::string& bytes, size_t at, int length) {
  uint32_t value = 0;
  for (int i = length - 1; i >= 0; --i) {
    value = (value << 8) | static_cast<unsigned char>(bytes[at + static_cast<size_t>(i)]);
  }
  return value;
}

struct Format {
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

}  // namespace

SAMPLE* load_wav_sample(const char* path) {
  std::ifstream file = open_regular_file(path, std::ios::binary);
  if (!file) {
    return nullptr;
  }
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < 12 || size > most_wav_bytes) {
    return nullptr;
  }
  file.seekg(0);
  std::string bytes(static_cast<size_t>(size), '\0');
  if (!file.read(bytes.data(), size) || bytes.compare(0, 4, "RIFF") != 0 ||
      bytes.compare(8, 4, "WAVE") != 0) {
    return nullptr;
  }
  Format format;
  size_t at = 12;
  while (at + 8 <= bytes.size()) {
    const std::string id = bytes.substr(at, 4);
    const uint32_t length = little(bytes, at + 4, 4);
    const size_t body = at + 8;
    if (length > bytes.size() - body) {
      return nullptr;
    }
    if (id == "fmt ") {
      if (length < 16 || little(bytes, body, 2) != 1) {
        return nullptr;  // not plain PCM
      }
      format.channels = static_cast<int>(little(bytes, body + 2, 2));
      format.rate = static_cast<int>(little(bytes, body + 4, 4));
      format.bits = static_cast<int>(little(bytes, body + 14, 2));
    } else if (id == "data") {
      if ((format.channels != 1 && format.channels != 2) ||
          (format.bits != 8 && format.bits != 16) || format.rate < 1000 || format.rate > 192000) {
        return nullptr;
      }
      const size_t frame_bytes = static_cast<size_t>(format.channels * format.bits / 8);
      const size_t frames = length / frame_bytes;
      SAMPLE* sample = create_sample(format.bits, format.channels == 2 ? 1 : 0, format.rate,
                                     static_cast<int>(frames));
      if (sample == nullptr) {
        return nullptr;
      }
      const size_t values = frames * static_cast<size_t>(format.channels);
      if (format.bits == 8) {
        std::memcpy(sample->data, bytes.data() + body, values);
      } else {
        // Allegro keeps 16-bit samples unsigned.
        auto* out = static_cast<uint16_t*>(sample->data);
        for (size_t i = 0; i < values; ++i) {
          out[i] = static_cast<uint16_t>(little(bytes, body + 2 * i, 2) ^ 0x8000u);
        }
      }
      return sample;
    }
    // Chunks are padded to an even length.
    at = body + length + (length & 1u);
  }
  return nullptr;
}
