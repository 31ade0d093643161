/*
 * Loads a WAV file straight from its stream into an Allegro sample. load_wav_sample() checks the
 * size and the RIFF header, then walks the chunks: fmt fills a Format, and the first data chunk
 * ends the walk through read_samples(), which allocates the sample and converts it. The fmt chunk
 * must therefore come before the data. The caller owns the sample it gets.
 */
#include "platform/wav_sample.h"

#include <allegro.h>

#include <cstdint>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/game_files.h"

namespace {

// Builds the value from the last byte down, so the host's own byte order does not matter: the
// bytes 0x22 0x56 give 0x5622, which is 22050.
uint32_t little(const unsigned char* bytes, int length) {
  uint32_t value = 0;
  for (int i = length - 1; i >= 0; --i) {
    value = (value << 8) | bytes[i];
  }
  return value;
}

struct Format {
  int channels = 0;
  int rate = 0;
  int bits = 0;
};

// A Format still at its zeros fails here, which is how data without an fmt chunk before it is
// refused. It also keeps frame_bytes in read_samples() from being 0, a divisor there.
bool sound_format(const Format& format) {
  return (format.channels == 1 || format.channels == 2) &&
         (format.bits == 8 || format.bits == 16) && format.rate >= 1000 && format.rate <= 192000;
}

// The samples of a data chunk of `length` bytes, read straight into a new Allegro sample.
SAMPLE* read_samples(std::ifstream& file, const Format& format, uint32_t length) {
  // 16-bit stereo has frames of 4 bytes, so a chunk of 1,002 bytes gives 250 frames and its last 2
  // bytes are left out.
  const size_t frame_bytes = static_cast<size_t>(format.channels * format.bits / 8);
  const size_t frames = length / frame_bytes;
  SAMPLE* sample = create_sample(format.bits, format.channels == 2 ? 1 : 0, format.rate,
                                 static_cast<int>(frames));
  if (sample == nullptr) {
    return nullptr;
  }
  const size_t bytes = frames * frame_bytes;
  if (!file.read(static_cast<char*>(sample->data), static_cast<std::streamsize>(bytes))) {
    // The caller sees only nullptr, so the sample has to be freed here.
    destroy_sample(sample);
    return nullptr;
  }
  if (format.bits == 16) {
    // The file's samples are signed and little-endian; Allegro keeps them unsigned.
    auto* values = static_cast<unsigned char*>(sample->data);
    for (size_t at = 0; at + 1 < bytes; at += 2) {
      // Flipping the top bit moves the signed range onto the unsigned one: -32768 (0x8000) becomes
      // 0, and silence, 0, becomes 0x8000, the middle.
      const uint16_t value = static_cast<uint16_t>(little(values + at, 2) ^ 0x8000u);
      *reinterpret_cast<uint16_t*>(values + at) = value;
    }
  }
  return sample;
}

}  // namespace

SAMPLE* load_wav_sample(const char* path) {
  std::ifstream file = open_regular_file(game_file(path), std::ios::binary);
  if (!file) {
    return nullptr;
  }
  file.seekg(0, std::ios::end);
  const std::streamoff size = file.tellg();
  if (size < 12 || size > most_wav_bytes) {
    return nullptr;
  }
  file.seekg(0);
  unsigned char riff[12];
  if (!file.read(reinterpret_cast<char*>(riff), sizeof riff) ||
      std::string(reinterpret_cast<char*>(riff), 4) != "RIFF" ||
      std::string(reinterpret_cast<char*>(riff) + 8, 4) != "WAVE") {
    return nullptr;
  }
  Format format;
  unsigned char chunk[8];
  while (file.read(reinterpret_cast<char*>(chunk), sizeof chunk)) {
    const std::string id(reinterpret_cast<char*>(chunk), 4);
    const uint32_t length = little(chunk + 4, 4);
    const std::streamoff body = file.tellg();
    // Checked before the length is used to allocate or to skip, so a chunk cannot claim more than
    // the file has left.
    if (length > size - body) {
      return nullptr;
    }
    if (id == "fmt ") {
      unsigned char fields[16];
      if (length < sizeof fields || !file.read(reinterpret_cast<char*>(fields), sizeof fields) ||
          little(fields, 2) != 1) {
        return nullptr;  // too short, or not plain PCM
      }
      format.channels = static_cast<int>(little(fields + 2, 2));
      format.rate = static_cast<int>(little(fields + 4, 4));
      format.bits = static_cast<int>(little(fields + 14, 2));
    } else if (id == "data") {
      return sound_format(format) ? read_samples(file, format, length) : nullptr;
    }
    // Chunks are padded to an even length.
    file.seekg(body + length + (length & 1u));
  }
  return nullptr;
}
