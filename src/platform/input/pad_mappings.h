#pragma once

#include <cstddef>

// A player whose pad SDL does not know can give its mapping, in SDL's own format, in this file
// (the lists the community keeps of such lines will do). The game only reads it.
constexpr const char* pad_mappings_file = "data/gamecontrollerdb.txt";

// The largest such file read: a mapping is a line of a few hundred bytes, so this holds over ten
// thousand pads. Only the lines of the pads plugged in reach SDL, so that all of them cost start-up
// milliseconds, not the seconds SDL takes to be given them all.
constexpr size_t largest_pad_mappings = 4 * 1024 * 1024;

// Reads the mappings of pad_mappings_file (or the installed one, as game_file() finds it) for the
// pads plugged in from now on, once SDL's game controllers have started; a line for every pad
// ("default") reaches SDL at once. No file changes nothing. Anything that is not a regular file,
// or is over largest_pad_mappings, is left out with one line on stderr, and so is a file with no
// line for a pad on this system: SDL's own mappings serve then. A file that names a pad in more
// lines than serve (Pad_mapping_lines::most_lines_per_pad) is told in one line too, and so is one
// with lines of more bindings than a pad has (Pad_mapping_lines::most_bindings_per_line), which are
// left out.
void read_pad_mappings();

// Hands SDL the lines of the file for the pad SDL numbers `device_index`, before it is asked
// whether it knows the pad; nothing when a pad of its kind has had them. A line SDL refuses is told
// in one line on stderr, and the pad keeps SDL's own mapping.
void add_pad_mappings_for(int device_index);

// Lets go of the file's lines, when SDL's game controllers stop.
void forget_pad_mappings();
