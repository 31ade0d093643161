#include "platform/sound/sound_device.h"
#include "platform/sound/mixer_library.h"
#include "platform/sound/quiet_device_search.h"

#include <SDL.h>

#include <cstdio>
#include <string>

#include "platform/sound/limiter.h"

namespace {

// The mixer works at the device's own rate, whatever the game's sounds were made at, so that the
// limiter sees the very samples the device plays: taken to another rate after it, by a sound
// server, a wave held under the ceiling rings over it again (measured: a mix held to -1 dB at
// 22,050 Hz came out of a 48,000 Hz server at full scale). The effects are converted once, as
// they load, the music as it plays. Where SDL cannot tell the device's rate, it is the one most
// devices run at. The mixer adds in floating point, where a sum may pass full scale until the
// limiter brings it under; stereo, or whatever the device has.
constexpr int usual_rate = 48000;
constexpr int wanted_channels = 2;
// About 21 ms a buffer at any rate (a power of two of frames, as some drivers want): a shot is
// heard with the frame that fires it.
constexpr int buffer_ms = 21;

bool mixer_open = false;
bool handed = false;
bool library_missing_told = false;
Device_format format;

int device_rate() {
  SDL_AudioSpec device;
  char* name = nullptr;
  if (SDL_GetDefaultAudioInfo(&name, &device, 0) != 0) {
    return usual_rate;
  }
  SDL_free(name);
  return device.freq >= 8000 && device.freq <= 192000 ? device.freq : usual_rate;
}

int buffer_frames(int rate) {
  int frames = 256;
  while (frames * 1000 < rate * buffer_ms) {
    frames *= 2;
  }
  return frames;
}

// Runs on the mixer's thread after every buffer is mixed, before it goes to the device.
void SDLCALL limit_buffer(int, void* stream, int length, void*) {
  limit(static_cast<float*>(stream), static_cast<size_t>(length) / sizeof(float));
}

bool open_mixer() {
  const int rate = device_rate();
  // A device that runs at another rate than SDL could tell (the browser's sound runs at its own)
  // has the mixer at that rate: converted after the limiter, the mix would ring over its ceiling.
  if (mixer().OpenAudioDevice(rate, AUDIO_F32SYS, wanted_channels, buffer_frames(rate), nullptr,
                              SDL_AUDIO_ALLOW_CHANNELS_CHANGE | SDL_AUDIO_ALLOW_FREQUENCY_CHANGE) !=
      0) {
    return false;
  }
  int channels = 0;
  mixer().QuerySpec(&format.rate, &format.format, &channels);
  format.channels = channels;
  format.frame_bytes = channels * static_cast<int>(SDL_AUDIO_BITSIZE(format.format) / 8);
  return true;
}

}  // namespace

bool open_sound_device(int channels) {
  if (mixer_open) {
    return true;
  }
  std::string why;
  if (!load_mixer(why)) {
    if (!library_missing_told) {
      std::fprintf(stderr, "velmo: the sound library could not be loaded: %s\n", why.c_str());
      library_missing_told = true;
    }
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    return false;
  }
  const bool opened = quietly(open_mixer);
  if (!opened) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  // The music is Ogg Vorbis; the effects need no decoder.
  mixer().Init(MIX_INIT_OGG);
  mixer().AllocateChannels(channels);
  // Registered first, so that it runs before anything else that looks at the mix.
  mixer().RegisterEffect(MIX_CHANNEL_POST, limit_buffer, nullptr, nullptr);
  mixer_open = true;
  return true;
}

void close_sound_device() {
  if (!mixer_open) {
    return;
  }
  mixer().CloseAudio();
  mixer().Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  format = Device_format();
  mixer_open = false;
}

bool sound_device_opened() {
  return mixer_open;
}

const Device_format& sound_device_format() {
  return format;
}

bool sound_device_open() {
  return handed;
}

void hand_over_sound_device(bool to_game) {
  handed = to_game && mixer_open;
}
