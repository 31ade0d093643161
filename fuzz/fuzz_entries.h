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
// data/*.ogg: the check the game runs on a piece of music before the mixer sees it. What it takes
// is as it found it (mono or stereo, a rate and a length in range), and libvorbisfile, as the
// mixer uses it on the desktop, opens it, seeks to its start and decodes it without dying.
bool fuzz_ogg_vorbis(const uint8_t* data, size_t size);
// data/*.wav: a sound effect read and converted for the sound device, as the game loads it. What
// is read is whole frames of a format the game plays; what is converted is whole frames of the
// device's, and no longer than an effect may last.
bool fuzz_wav(const uint8_t* data, size_t size);
// data/gamecontrollerdb.txt: the lines that serve each pad named are lines of the file, for this
// system, of no more bindings than a pad has, and no more of them than serve a pad.
bool fuzz_pad_mappings(const uint8_t* data, size_t size);
