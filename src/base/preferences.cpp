#include "base/preferences.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "base/table_address.h"
#include "platform/files/files.h"
#include "platform/files/safe_file.h"
#include "platform/input/key_names.h"

Preferences preferences = default_preferences;

namespace {

// Room in the file for the game's own lines, whatever they bind and whatever the world table's
// address (under 700 bytes). The other lines
// fill the rest, so that a file the game wrote always reads back whole.
constexpr size_t own_lines_room = 1024;

// What the file holds for no world table.
constexpr const char* table_off = "off";

// The numbers of the preferences, each within its range.
struct Number_row {
  const char* name;
  int32_t lowest;
  int32_t highest;
  int32_t Preferences::*value;
};

const Number_row number_rows[] = {
    {"volume", quietest_volume, loudest_volume, &Preferences::volume},
    {"music", quietest_volume, loudest_volume, &Preferences::music},
    {"scale", smallest_scale, largest_scale, &Preferences::scale},
};

bool read_number(const std::string& text, int32_t& number) {
  const char* end = text.data() + text.size();
  const auto [stop, error] = std::from_chars(text.data(), end, number);
  return error == std::errc() && stop == end;
}

// Until the pads went through SDL, the file named a button by the number Allegro's joystick
// driver gave it, counted from 1 (0 for none), and the defaults suited an Xbox-style pad on
// Linux. Such a file keeps what it bound: each number is that pad's button of the number.
constexpr Pad_button buttons_by_old_number[] = {
    pad_none,          pad_a,    pad_b,     pad_x,     pad_y,         pad_leftshoulder,
    pad_rightshoulder, pad_back, pad_start, pad_guide, pad_leftstick, pad_rightstick,
};
constexpr int32_t old_numbers = sizeof buttons_by_old_number / sizeof buttons_by_old_number[0];

// A pad button by its name, or by its old number; `fallback` for anything else.
Pad_button button_of(const std::string& value, bool damaged, Pad_button fallback) {
  int32_t number = 0;
  Pad_button named = pad_none;
  if (damaged) {
    return fallback;
  }
  if (read_number(value, number)) {
    return number >= 0 && number < old_numbers ? buttons_by_old_number[number] : fallback;
  }
  return pad_button_of_name(value, named) ? named : fallback;
}

// Reads one line of a known name into `read`. Returns false when the name is not one of ours.
bool read_line(const std::string& name, const std::string& value, bool damaged, Preferences& read) {
  int32_t number = 0;
  const bool is_number = !damaged && read_number(value, number);
  for (const Number_row& row : number_rows) {
    if (name == row.name) {
      read.*row.value =
          is_number ? std::clamp(number, row.lowest, row.highest) : default_preferences.*row.value;
      return true;
    }
  }
  const struct {
    const char* name;
    bool Preferences::*value;
  } switch_rows[] = {{"pause_on_focus_loss", &Preferences::pause_on_focus_loss},
                     {"vsync", &Preferences::vsync},
                     {"send_flights", &Preferences::send_flights}};
  for (const auto& row : switch_rows) {
    if (name == row.name) {
      read.*row.value =
          is_number && (number == 0 || number == 1) ? number == 1 : default_preferences.*row.value;
      return true;
    }
  }
  if (name == "world_table") {
    // An address that is no table's reads as none: nothing is sent to what the player did not
    // mean.
    const bool address = !damaged && value != table_off && table_address_problem(value).empty();
    read.world_table = address ? value : default_preferences.world_table;
    return true;
  }
  Bindings& bindings = read.bindings;
  for (int a = 0; a < action_count; ++a) {
    if (name == std::string("key_") + actions[a].name) {
      const int scancode = damaged ? 0 : key_of_name(value);
      bindings.keys[a] = bindable_key(scancode) ? scancode : actions[a].default_key;
      return true;
    }
    if (name == std::string("pad_") + actions[a].name) {
      bindings.buttons[a] = button_of(value, damaged, actions[a].default_button);
      return true;
    }
  }
  const struct {
    const char* name;
    Pad_button* button;
    Pad_button fallback;
  } pad_rows[] = {{"pad_pause", &bindings.pause_button, default_pause_button},
                  {"pad_back", &bindings.back_button, default_back_button}};
  for (const auto& row : pad_rows) {
    if (name == row.name) {
      // sound_bindings() gives a pause or back button of none its default.
      *row.button = button_of(value, damaged, row.fallback);
      return true;
    }
  }
  return false;
}

}  // namespace

Preferences read_preferences(const char* path) {
  std::ifstream file = open_regular_file(path);
  bool passed_limit = false;
  const Preferences read = parse_preferences(file, &passed_limit);
  if (passed_limit) {
    std::fprintf(stderr, "velmo: %s passes %zu KB; the lines beyond are not kept\n", path,
                 longest_preferences_file / 1024);
    std::fflush(stderr);
  }
  return read;
}

Preferences parse_preferences(std::istream& file, bool* passed_limit) {
  Preferences read = default_preferences;
  // Only the first 64 KB are looked at; a line they cut is not read at all, since its value may
  // be cut too.
  std::string text(longest_preferences_file + 1, '\0');
  file.read(text.data(), static_cast<std::streamsize>(text.size()));
  text.resize(static_cast<size_t>(file.gcount()));
  const bool cut = text.size() > longest_preferences_file;
  if (cut) {
    text.resize(longest_preferences_file);
    const size_t last_end = text.rfind('\n');
    text.resize(last_end == std::string::npos ? 0 : last_end + 1);
  }
  size_t written = own_lines_room;
  bool full = false;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    // A line ended by CR LF is the same line: what is written back ends with LF alone.
    while (!line.empty() && line.back() == '\r') {
      line.pop_back();
    }
    std::istringstream words(line);
    std::string name;
    std::string value;
    std::string more;
    if (!(words >> name)) {
      // Blank: it says nothing, and the lines around it are written back in the game's order.
      continue;
    }
    // A line is a name and one value; anything else on it is damage.
    const bool damaged = !(words >> value) || static_cast<bool>(words >> more);
    if (read_line(name, value, damaged, read)) {
      continue;
    }
    // Kept as it was, in its place among the others, while the file stays within its size.
    written += line.size() + 1;
    full = full || written > longest_preferences_file;
    if (!full) {
      read.other_lines.push_back(line);
    }
  }
  read.bindings = sound_bindings(read.bindings);
  if (passed_limit != nullptr) {
    *passed_limit = cut || full;
  }
  return read;
}

std::string preferences_text(const Preferences& preferences) {
  std::ostringstream text;
  for (const Number_row& row : number_rows) {
    text << row.name << ' ' << preferences.*row.value << '\n';
  }
  text << "pause_on_focus_loss " << (preferences.pause_on_focus_loss ? 1 : 0) << '\n';
  text << "vsync " << (preferences.vsync ? 1 : 0) << '\n';
  const Bindings& bindings = preferences.bindings;
  for (int a = 0; a < action_count; ++a) {
    text << "key_" << actions[a].name << ' ' << key_name(bindings.keys[a]) << '\n';
  }
  for (int a = 0; a < action_count; ++a) {
    text << "pad_" << actions[a].name << ' ' << pad_button_name(bindings.buttons[a]) << '\n';
  }
  text << "pad_pause " << pad_button_name(bindings.pause_button) << "\npad_back "
       << pad_button_name(bindings.back_button) << '\n';
  // Only once the player has chosen a table, or to send: the file of a player who never has is
  // the file it always was.
  if (!preferences.world_table.empty() || preferences.send_flights) {
    text << "world_table "
         << (preferences.world_table.empty() ? table_off : preferences.world_table)
         << "\nsend_flights " << (preferences.send_flights ? 1 : 0) << '\n';
  }
  for (const std::string& line : preferences.other_lines) {
    text << line << '\n';
  }
  return text.str();
}

bool write_preferences(const char* path, const Preferences& preferences) {
  return save_file(path, preferences_text(preferences), "the preferences");
}
