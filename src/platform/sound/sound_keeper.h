#pragma once

#include <cstdint>

// Keeping a sound device while the game runs. A device that goes away (its sound server stopped,
// its card unplugged) leaves the game silent only until one is there again, and one that comes
// after the game has started is taken up. Nothing of it ever waits on a device on the game's
// thread: a device is let go of and looked for on a thread of its own (sound_work.h), and handed
// over to the game once it plays and its sounds are loaded. start_sound() and stop_sound()
// (sound.h) begin and end the keeping.

// How long the game plays silent before it looks for a device again.
constexpr int64_t sound_look_again_us = 2000000;

// SDL has told of an output device gone: `id` is the opened device's, 0 for one never opened.
void sound_device_removed(uint32_t id);

// Called in every pass of a screen and every tick, on the game's thread: lets go of a device
// lost, takes up one found, looks again now and then, and starts a piece of music that waited
// for a fade. When nothing has changed it only looks at a few flags.
void tend_sound();

// The clock tend_sound() reads, in microseconds, instead of the monotonic one (nullptr puts that
// back). For tests, which need not wait seconds for a look.
void set_sound_clock(int64_t (*now_us)());
