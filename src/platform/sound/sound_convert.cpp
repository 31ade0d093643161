#include "platform/sound/sound_convert.h"

#include <SDL.h>

#include <algorithm>

bool convert_for_device(const Wav_sound& sound, const Device_format& device,
                        std::vector<unsigned char>& converted) {
  converted.clear();
  SDL_AudioCVT cvt;
  const SDL_AudioFormat from = sound.bits == 8 ? AUDIO_U8 : AUDIO_S16LSB;
  const int needed =
      SDL_BuildAudioCVT(&cvt, from, static_cast<Uint8>(sound.channels), sound.rate, device.format,
                        static_cast<Uint8>(device.channels), device.rate);
  if (needed < 0 || device.frame_bytes <= 0 || sound.samples.empty()) {
    return false;
  }
  // SDL converts in place, in a buffer big enough for the longest stage.
  cvt.len = static_cast<int>(sound.samples.size());
  converted.resize(sound.samples.size() * static_cast<size_t>(std::max(cvt.len_mult, 1)));
  std::copy(sound.samples.begin(), sound.samples.end(), converted.begin());
  cvt.buf = converted.data();
  if (needed > 0 && SDL_ConvertAudio(&cvt) != 0) {
    converted.clear();
    return false;
  }
  const int length = needed > 0 ? cvt.len_cvt : cvt.len;
  converted.resize(static_cast<size_t>(length - length % device.frame_bytes));
  return !converted.empty();
}
