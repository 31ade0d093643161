#include "platform/sound/sound_device.h"
#include "platform/sound/mixer_library.h"
#include "platform/sound/quiet_device_search.h"

#include <SDL.h>

#include <cstdio>
#include <string>

namespace {

// The mixer works at the rate every sound of the game is made at, so that nothing is resampled
// as it loads or as it plays: SDL takes the whole mix to the device's own rate, once. Stereo, or
// whatever the device has.
constexpr int mixer_rate = 22050;
constexpr int wanted_channels = 2;
// About 23 ms a buffer: a shot is heard with the frame that fires it.
constexpr int buffer_frames = 512;

bool device_open = false;
Device_format format;

bool open_mixer() {
  if (mixer().OpenAudioDevice(mixer_rate, AUDIO_S16SYS, wanted_channels, buffer_frames, nullptr,
                              SDL_AUDIO_ALLOW_CHANNELS_CHANGE) != 0) {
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
  if (device_open) {
    return true;
  }
  std::string why;
  if (!load_mixer(why)) {
    std::fprintf(stderr, "velmo: the sound library could not be loaded: %s\n", why.c_str());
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
  device_open = true;
  return true;
}

void close_sound_device() {
  if (!device_open) {
    return;
  }
  mixer().CloseAudio();
  mixer().Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
  format = Device_format();
  device_open = false;
}

bool sound_device_open() {
  return device_open;
}

const Device_format& sound_device_format() {
  return format;
}
