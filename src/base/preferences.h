#pragma once

#include <cstdint>
#include <istream>

// The player's preferences beside the settings file: the sound volume and the window scale. Kept
// in a file of their own, so that the settings file keeps exactly its two lines. Each is a line
// of a name and a number:
//   volume 7
//   scale 1
constexpr const char* preferences_file = "data/preferences.kro";

constexpr int32_t quietest_volume = 0;  // off
constexpr int32_t loudest_volume = 10;
constexpr int32_t smallest_scale = 1;
constexpr int32_t largest_scale = 3;

struct Preferences {
  int32_t volume;
  int32_t scale;
};

// What a missing or damaged file gives.
constexpr Preferences default_preferences{7, 1};

// Reads the preferences file. A value the file does not hold, or holds damaged, is the default;
// values out of range are brought into range; names the game does not know are skipped.
Preferences read_preferences(const char* path);
Preferences parse_preferences(std::istream& file);

// Rewrites the preferences file; the old file stays whole when the write fails. Returns whether
// it was written.
bool write_preferences(const char* path, Preferences preferences);

// The preferences of this run: read at start-up, changed by the options screen (the volume at
// once, the scale from the next start) and, for the scale, by --scale.
extern Preferences preferences;
