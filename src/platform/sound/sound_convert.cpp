#include "platform/sound/sound_convert.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdint>

Conversion convert_for_device(const Wav_sound& sound, const Device_format& device,
                              std::vector<unsigned char>& converted) {
  converted.clear();
  const size_t frame_bytes = static_cast<size_t>(sound.channels) * (sound.bits / 8);
  if (frame_bytes == 0 || sound.rate <= 0 || sound.samples.empty() || device.frame_bytes <= 0) {
    return Conversion::impossible;
  }
  // Told from the frames and the rate alone, in 64 bits, where neither side can overflow.
  const uint64_t frames = sound.samples.size() / frame_bytes;
  if (frames > static_cast<uint64_t>(most_effect_seconds) * static_cast<uint64_t>(sound.rate)) {
    return Conversion::too_long;
  }
  SDL_AudioCVT cvt;
  const SDL_AudioFormat from = sound.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  const int needed =
      SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(sound.channels), sound.rate, device.format,
                        static_cast<Uint8>(device.channels), device.rate);
  if (needed < 0) {
    return Conversion::impossible;
  }
  // SDL converts in place, in a buffer big enough for its longest stage, and counts the bytes of
  // that buffer in an int. Ten seconds need a few megabytes of it at any rate; the check is for
  // a format whose stages would grow beyond what an int counts.
  const size_t length = sound.samples.size();
  const size_t growth = static_cast<size_t>(std::max(cvt.len_mult, 1));
  if (length > static_cast<size_t>(INT_MAX) / growth) {
    return Conversion::impossible;
  }
  converted.resize(length * growth);
  std::copy(sound.samples.begin(), sound.samples.end(), converted.begin());
  cvt.len = static_cast<int>(length);
  cvt.buf = converted.data();
  if (needed > 0 && SDL_ConvertAudio(&cvt) != 0) {
    converted.clear();
    return Conversion::impossible;
  }
  const int made = needed > 0 ? cvt.len_cvt : cvt.len;
  converted.resize(static_cast<size_t>(made - made % device.frame_bytes));
  converted.shrink_to_fit();
  if (converted.empty()) {
    return Conversion::impossible;
  }
  return Conversion::converted;
}
