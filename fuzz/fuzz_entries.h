#pragma once

#include <cstddef>
#include <cstdint>

// The readers of every file the game reads, fed whatever bytes a fuzzer or a corpus file holds.
// Each returns whether what it read keeps the promises the rest of the game relies on; the
// fuzz targets stop on the first that does not, and the test suite replays their corpus.

// data/N.kro: a difficulty of 1, 2 or 3 always comes out.
bool fuzz_profile(const uint8_t* data, size_t size);
// data/high_scores.kro: five entries, each a name and a number.
bool fuzz_high_scores(const uint8_t* data, size_t size);
// data/settings.kro: a screen mode of 1 or 2 and a game speed of 1 to 10 always come out.
bool fuzz_settings(const uint8_t* data, size_t size);
// data/preferences.kro: volumes and a scale in range, bindings the game can fly with (no key or
// button flying two actions, neither ESC nor F12), a few short lines kept; and what is written
// reads back the same.
bool fuzz_preferences(const uint8_t* data, size_t size);
// A replay: either refused, or read whole, in which case writing it again gives the same bytes.
bool fuzz_replay(const uint8_t* data, size_t size);
