#pragma once

#include <functional>

// The game's music: a piece for the menu and one for each mission, each looping until another
// takes its place. Like the effects it only accompanies what happens, and without a sound device
// the game is silent as before.

enum class Music { none, menu, base, isles };

// What the music did, for tests, which hear it this way with a sound device or without one.
struct Music_change {
  enum Kind { play, fade, lower, raise } kind;
  Music piece;  // the piece concerned
};

// Loads the three pieces from data/ when the sound has started; nothing otherwise. A piece that
// is missing or damaged is named in a line on stderr, and the game is silent where it would play;
// so is one that loads but cannot start, the first time it is asked for.
void start_music();
void stop_music();

// Plays `piece` from its start, looping, unless it plays already (a piece that has faded out
// starts again).
void play_music(Music piece);
// Fades the piece out over about a second: a mission's end. The effects never cut the music.
void fade_music();
// Lowers the piece to a third under a prompt (true), or brings it back (false), in a short
// glide rather than a jump.
void lower_music(bool lowered);

// The music's own volume: 0 (nothing) to 10.
void set_music_volume(int volume);

// Shows every change of the music to `listener` as well (nullptr: to nobody).
void listen_to_music(std::function<void(Music_change)>* listener);
