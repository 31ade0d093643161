#pragma once

#include <functional>

// The game's sound effects. Sound only accompanies what happens: nothing of the game waits for it
// or depends on it, so a flight is the same with sound, without it, or on a machine that has no
// sound device at all.

enum class Sound {
  rocket_launch,
  gun_shot,
  sonic_blast,
  enemy_rocket_launch,
  enemy_explosion,
  rocket_explosion,
  fighter_explosion,
  fighter_struck,
  menu_key,
  mission_complete,
  medal,
};
constexpr int sound_count = 11;

// Opens the sound device (SDL's audio, through SDL_mixer) and loads the effects from data/.
// Without a device (or without the effects) the game goes on silent, and says so in one line on
// stderr; from then on it keeps a device (sound_keeper.h): it looks for one every few seconds,
// and a device lost is looked for again, each time told in a line.
void start_sound();

// Whether a sound device is playing (start_sound() or a later look found one, it has not been
// lost since, and the sound has not been stopped).
bool sound_device_started();

// Plays an effect; nothing when silent or at volume 0.
void play_sound(Sound sound);

// The volume of every effect from now on: 0 (off) to 10.
void set_sound_volume(int volume);

// Releases the effects and closes the sound device (after stop_music(), which plays on it), and
// ends the keeping of a device.
void stop_sound();

// Shows every effect the game plays to `listener` as well (nullptr: to nobody). For tests, which
// hear the effects this way with a sound device or without one.
void listen_to_sounds(std::function<void(Sound)>* listener);
