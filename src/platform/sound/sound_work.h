#pragma once

#include <functional>

// The thread on which a sound device is let go of and looked for (which may take seconds with a
// server that hangs), one piece of work at a time: the keeper of the device (sound_keeper.h)
// sets it to work. While it works it alone touches the mixer, so whatever frees what was loaded
// onto the device waits for it first.

// Runs `work` on the thread: it returns whether it opened a device. No other work may be under way.
void start_sound_work(std::function<bool()> work);

// Whether the work started last has not ended yet. Never waits.
bool sound_work_under_way();

// Waits for the thread, when a work is under way (the end of the game). What the work did is
// kept for take_sound_work().
void finish_sound_work();

// What the work that ended did, once for each work: true, with whether it opened a device in
// `opened`; false when no work has ended since the last call. Waits for a work under way.
bool take_sound_work(bool& opened);

// Waits for a work under way, and forgets what it did: the game lets go of the sound.
void drop_sound_work();
