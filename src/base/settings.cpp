/*
 * Turns the two numbers of the settings file into a Settings and back. Both readers end in
 * parse_settings(), which mends or replaces bad values, and both writers end in save_file().
 */
#include "base/settings.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "platform/files/files.h"
#include "platform/files/safe_file.h"

Settings read_settings(const char* path) {
  std::ifstream file = open_regular_file(path);
  return parse_settings(file);
}

Settings parse_settings(std::istream& file) {
  Settings read{};
  // One number alone gives both defaults, not a half-read pair; text after the second number is
  // not looked at.
  if (!(file >> read.screen_mode >> read.game_speed)) {
    return default_settings;
  }
  if (read.screen_mode != screen_mode_full_screen) {
    read.screen_mode = screen_mode_window;
  }
  read.game_speed = std::clamp(read.game_speed, slowest_game_speed, fastest_game_speed);
  return read;
}

bool write_settings(const char* path, Settings settings) {
  return save_file(
      path,
      std::to_string(settings.screen_mode) + "\n" + std::to_string(settings.game_speed) + "\n",
      "the settings");
}

bool write_screen_mode(const char* path, int32_t screen_mode) {
  Settings settings = read_settings(path);
  settings.screen_mode = screen_mode;
  return write_settings(path, settings);
}
