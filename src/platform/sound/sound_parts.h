#pragma once

// The effects and the music as the keeper of the device (sound_keeper.cpp) puts them together
// and takes them apart. The device may be opened on a thread of its own: what is loaded onto it
// is loaded on that thread, before the device is handed over to the game, and let go of there
// once the game has given it up. Only the game's thread plays on it.

// After open_sound_device(), on the thread that opened it: the effects and the pieces of music
// from data/, each converted for the device (what is loaded already stays). What is wrong with a
// file is told once, until stop_sound().
void load_effects();
void load_pieces();

// Halts and frees them, on the thread that will close the device, before it does.
void release_effects();
void release_pieces();

// On the game's thread, once the device is handed over: the effects at their volume; the
// mixer's step of the music's level, and the piece the game last asked for (unless it had
// faded).
void resume_effects();
void resume_music();

// On the game's thread, when the device has been lost: nothing of it is waited for any more.
void forget_device_music();

// On the game's thread, between ticks: a piece that waits for the last one's fade starts once
// that has ended.
void tend_music();

// Forgets which files have been told of, for the next start.
void forget_told_effects();
void forget_told_pieces();
