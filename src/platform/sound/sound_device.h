#pragma once

#include <cstdint>

// The one sound device the effects and the music share: SDL's audio, mixed by SDL_mixer, with
// the limiter (limiter.h) as the last stage of every buffer.
//
// One thread at a time opens and closes it: the game's at start-up and at the end, a thread of
// its own while a device is lost or looked for (sound_keeper.h), so that no tick waits on a
// device. The game plays on it only once it has been handed over to the game.

// What the mixer plays, which every effect is converted to once, when it is loaded.
struct Device_format {
  int rate = 0;
  uint16_t format = 0;  // SDL's AUDIO_* value
  int channels = 0;
  int frame_bytes = 0;
};

// Opens SDL's audio and the mixer with `channels` mixing channels for the effects. False, with
// nothing left open and nothing said beyond one line the first time the mixer's library cannot
// be loaded, when there is no device to play on.
bool open_sound_device(int channels);
// Closes everything open_sound_device() opened; nothing when nothing is open.
void close_sound_device();
// Whether the mixer is open, handed over to the game or not yet.
bool sound_device_opened();
const Device_format& sound_device_format();

// Whether the game plays on the device: it is open and has been handed over. Asked and changed
// on the game's thread alone.
bool sound_device_open();
void hand_over_sound_device(bool handed);
