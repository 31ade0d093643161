#pragma once

#include <cstddef>

// A player whose pad SDL does not know can give its mapping, in SDL's own format, in this file
// (the lists the community keeps of such lines will do). The game only reads it.
constexpr const char* pad_mappings_file = "data/gamecontrollerdb.txt";

// The largest such file read: a mapping is a line of a few hundred bytes, so this holds over ten
// thousand pads.
constexpr size_t largest_pad_mappings = 4 * 1024 * 1024;

// Hands the mappings of pad_mappings_file (or the installed one, as game_file() finds it) to
// SDL's game controllers, which must have started. No file changes nothing. Anything that is not
// a regular file, or is over largest_pad_mappings, is left out with one line on stderr, and so
// is a file SDL refuses or takes no new pad from: SDL's own mappings serve then.
void add_pad_mappings();
