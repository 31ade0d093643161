/*
 * Reads the screen mode and game speed from a text file, falling back to the defaults when either
 * cannot be read.
 */
#include "main/settings.h"

#include <algorithm>
#include <fstream>

Settings read_settings(const char* path) {
  std::ifstream file(path);
  Settings read{};
  if (!(file >> read.screen_mode >> read.game_speed)) {
    return default_settings;
  }
  if (read.screen_mode != screen_mode_full_screen) {
    read.screen_mode = screen_mode_window;
  }
  read.game_speed = std::clamp(read.game_speed, slowest_game_speed, fastest_game_speed);
  return read;
}
