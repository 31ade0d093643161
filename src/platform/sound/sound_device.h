#pragma once

#include <cstdint>

// The one sound device the effects and the music share: SDL's audio, mixed by SDL_mixer.

// What the mixer plays, which every effect is converted to once, when it is loaded.
struct Device_format {
  int rate = 0;
  uint16_t format = 0;  // SDL's AUDIO_* value
  int channels = 0;
  int frame_bytes = 0;
};

// Opens SDL's audio and the mixer with `channels` mixing channels for the effects. False, with
// nothing left open and nothing said, when there is no device to play on.
bool open_sound_device(int channels);
// Closes everything open_sound_device() opened.
void close_sound_device();

bool sound_device_open();
const Device_format& sound_device_format();
