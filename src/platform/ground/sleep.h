#pragma once

#include <cstdint>

// Sleeping to the microsecond. A tick's period is the game's delay plus the tick's own work, so
// every microsecond a sleep overshoots slows the game; the monotonic clock keeps a change of the
// wall clock out of it.

// Microseconds on the monotonic clock, from an arbitrary start.
int64_t monotonic_us();

// Sleeps until the monotonic clock reads `deadline_us` (at once when it already has).
void sleep_until_us(int64_t deadline_us);

// Asks the kernel to wake this thread as close to its deadlines as it can: by default it may wake
// a thread up to 50 microseconds late to save power. Called once by the thread that sleeps.
void sleep_precisely();
