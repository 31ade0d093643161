/*
 * Turns the bytes of a WAV file into a Wav_sound by walking its chunks in order: "fmt " fills in
 * the format, and "data" checks that format, copies the samples and ends the walk. A "fmt " chunk
 * must therefore come before "data". On failure the samples are empty, though format fields may
 * already be set.
 */
#include "platform/sound/wav_sound.h"

#include <cstdint>
#include <cstring>

namespace {

// Starts at the last byte, the most significant: 0x10 0x27 gives 0x27, then 0x2710, which is
// 10,000. More than 4 bytes would overflow the result.
uint32_t little(const unsigned char* bytes, int length) {
  uint32_t value = 0;
  for (int i = length - 1; i >= 0; --i) {
    value = (value << 8) | bytes[i];
  }
  return value;
}

bool named(const unsigned char* bytes, const char* four) {
  return std::memcmp(bytes, four, 4) == 0;
}

bool sound_format(const Wav_sound& sound) {
  return (sound.channels == 1 || sound.channels == 2) && (sound.bits == 8 || sound.bits == 16) &&
         sound.rate >= 1000 && sound.rate <= 192000;
}

}  // namespace

bool parse_wav(const std::vector<unsigned char>& bytes, Wav_sound& sound) {
  sound = Wav_sound();
  const size_t size = bytes.size();
  if (size < 12 || !named(bytes.data(), "RIFF") || !named(bytes.data() + 8, "WAVE")) {
    return false;
  }
  // Every chunk is looked at where it lies in memory: walking them costs nothing but the walk.
  size_t at = 12;
  // `at` never passes `size`, so the subtraction cannot wrap round.
  for (int chunk = 0; chunk < most_wav_chunks && size - at >= 8; ++chunk) {
    const unsigned char* header = bytes.data() + at;
    const size_t length = little(header + 4, 4);
    const size_t body = at + 8;
    if (length > size - body) {
      return false;
    }
    if (named(header, "fmt ")) {
      // Plain PCM only: a compressed format's samples are not what they look like.
      if (length < 16 || little(header + 8, 2) != 1) {
        return false;
      }
      sound.channels = static_cast<int>(little(header + 10, 2));
      sound.rate = static_cast<int>(little(header + 12, 4));
      sound.bits = static_cast<int>(little(header + 22, 2));
    } else if (named(header, "data")) {
      // Without an earlier "fmt " chunk the channels are still 0 and fail here, which also keeps
      // frame_bytes below from being zero.
      if (!sound_format(sound)) {
        return false;
      }
      const size_t frame_bytes = static_cast<size_t>(sound.channels * sound.bits / 8);
      if (length < frame_bytes) {
        return false;  // not one sample
      }
      const auto first = bytes.begin() + static_cast<std::ptrdiff_t>(body);
      // Drops a trailing part of a frame: 1,003 bytes of 16-bit stereo, at 4 a frame, keep 1,000.
      sound.samples.assign(first,
                           first + static_cast<std::ptrdiff_t>(length / frame_bytes * frame_bytes));
      return true;
    }
    // Chunks are padded to an even length.
    at = body + length + (length & 1u);
    if (at > size) {
      return false;
    }
  }
  return false;
}

Sound_file read_wav_sound(const std::string& path, Wav_sound& sound) {
  std::vector<unsigned char> bytes;
  const Sound_file read = read_sound_file(path, bytes);
  if (read != Sound_file::read) {
    return read;
  }
  return parse_wav(bytes, sound) ? Sound_file::read : Sound_file::damaged;
}
