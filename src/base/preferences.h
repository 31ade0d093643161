#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "platform/input/controls.h"

// The player's preferences beside the settings file, kept in a file of their own so that the
// settings file keeps exactly its two lines. Each is a line of a name and a value:
//   volume 7
//   music 5
//   scale 1
//   pause_on_focus_loss 1
//   vsync 0
//   key_rocket A           (a key by its name, as key_names.h gives it)
//   pad_rocket a           (a pad button by SDL's name, "none" for none; the number an older
//                           game wrote there reads as the button it meant)
//   world_table off        (the world table's address, base/table_address.h; off for none)
//   send_flights 0         (1: each completed flight goes to the world table)
constexpr const char* preferences_file = "data/preferences.kro";

// The most of the file that is read, and that the game writes: the lines of other names are kept
// within it, together with the game's own.
constexpr size_t longest_preferences_file = 64 * 1024;

constexpr int32_t quietest_volume = 0;  // off
constexpr int32_t loudest_volume = 10;
constexpr int32_t smallest_scale = 1;
constexpr int32_t largest_scale = 3;

struct Preferences {
  int32_t volume = 7;
  // The music, a little below the effects so that they stay clear over it.
  int32_t music = 5;
  int32_t scale = 1;
  bool pause_on_focus_loss = true;
  // Presents wait for the display's refresh: no tearing, at a frame's delay. Off by default.
  bool vsync = false;
  Bindings bindings = default_bindings();
  // The world table's address; "" for none, as a file of an older game reads.
  std::string world_table;
  // Whether the flights go to the world table. Nothing is sent until the player says so.
  bool send_flights = false;
  // Lines this game does not know (a newer game's, a player's notes), in their order, written
  // back as they were.
  std::vector<std::string> other_lines;
};

// What a missing or damaged file gives.
inline const Preferences default_preferences{};

// Reads the preferences file. Each line stands alone: a value the file does not hold, or holds
// damaged, is the default; numbers out of range are brought into range; a key that may not fly
// an action, a button no pad has, or a key or a button bound twice gives the actions concerned
// their defaults. Every other line that is not blank is kept byte for byte (without the CR of a
// CR LF), as long as the file the game writes stays within longest_preferences_file; what passes
// it is not kept, and read_preferences says so in a line on stderr (parse_preferences sets
// `passed_limit`).
Preferences read_preferences(const char* path);
Preferences parse_preferences(std::istream& file, bool* passed_limit = nullptr);

// The contents of a preferences file holding `preferences`.
std::string preferences_text(const Preferences& preferences);

// Rewrites the preferences file with every preference, then the lines of other names; the old
// file stays whole when the write fails. Returns whether it was written.
bool write_preferences(const char* path, const Preferences& preferences);

// The preferences of this run: read at start-up, changed by the settings and controls screens
// and, for the scale, by --scale.
extern Preferences preferences;
