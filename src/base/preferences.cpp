#include "base/preferences.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/files.h"
#include "platform/safe_file.h"

Preferences preferences = default_preferences;

Preferences read_preferences(const char* path) {
  std::ifstream file = open_regular_file(path);
  return parse_preferences(file);
}

Preferences parse_preferences(std::istream& file) {
  Preferences read = default_preferences;
  std::string name;
  while (file >> name) {
    int32_t* value = name == "volume" ? &read.volume : name == "scale" ? &read.scale : nullptr;
    int32_t number = 0;
    if (!(file >> number)) {
      // A damaged value: what was read stands, the rest of the file is not trusted.
      break;
    }
    if (value != nullptr) {
      *value = number;
    }
  }
  read.volume = std::clamp(read.volume, quietest_volume, loudest_volume);
  read.scale = std::clamp(read.scale, smallest_scale, largest_scale);
  return read;
}

bool write_preferences(const char* path, Preferences preferences) {
  return save_file(path,
                   "volume " + std::to_string(preferences.volume) + "\nscale " +
                       std::to_string(preferences.scale) + "\n",
                   "the preferences");
}
