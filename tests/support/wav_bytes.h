/*
 * Puts a WAV file together in memory, from the innermost part outwards, so that the sizes it
 * writes are taken from bytes already built.
 */
#pragma once

#include <cstdint>
#include <string>

// The bytes of a plain WAV file (a format chunk, then the samples) of PCM `samples`.
inline std::string wav_bytes(int channels, int rate, int bits, const std::string& samples) {
  // Low byte first, as RIFF wants its numbers: field(16, 4) gives the bytes 16, 0, 0, 0.
  const auto field = [](uint32_t value, int length) {
    std::string bytes;
    for (int i = 0; i < length; ++i) {
      bytes += static_cast<char>(value >> (8 * i));
    }
    return bytes;
  };
  const int frame_bytes = channels * bits / 8;
  const std::string format =
      field(1, 2) + field(static_cast<uint32_t>(channels), 2) +
      field(static_cast<uint32_t>(rate), 4) + field(static_cast<uint32_t>(rate * frame_bytes), 4) +
      field(static_cast<uint32_t>(frame_bytes), 2) + field(static_cast<uint32_t>(bits), 2);
  std::string body = "WAVEfmt " + field(16, 4) + format + "data" +
                     field(static_cast<uint32_t>(samples.size()), 4) + samples;
  // RIFF chunks are padded to an even length. The zero byte counts in the RIFF size below, but not
  // in the data chunk's own size.
  if (samples.size() % 2 != 0) {
    body += '\0';
  }
  return "RIFF" + field(static_cast<uint32_t>(body.size()), 4) + body;
}
