#pragma once

#include <cstdint>
#include <functional>

// Every random choice of the game comes from the standard library's generator, which the game
// never seeds, so that every start of the program draws the same sequence. The draws are counted,
// so that a replay can bring the generator back to where a flight began.

// The next number of the generator, rand(), counted.
int game_rand();

// How many numbers the game has drawn since the program started (or since restart_random()).
uint64_t random_draws();

// Puts the generator where it stands when the program starts: seed 1, nothing drawn.
void restart_random();

// Puts the generator where it stood after `draws` numbers had been drawn since the start. Many
// draws take a while, so `go_on` (when given) is asked now and then whether to carry on; returns
// false when it said no, and the generator is then somewhere short of `draws`.
bool restore_random(uint64_t draws, const std::function<bool()>& go_on = nullptr);
