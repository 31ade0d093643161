#pragma once

#include <cstdint>
#include <istream>

// The settings file: the screen mode and the game speed, each a decimal number on a line of its
// own. Start-up only reads it; the options screen rewrites it, and so does a switch between the
// window and full screen.
constexpr const char* settings_file = "data/settings.kro";

constexpr int32_t screen_mode_window = 1;
constexpr int32_t screen_mode_full_screen = 2;
constexpr int32_t slowest_game_speed = 1;
constexpr int32_t fastest_game_speed = 10;

struct Settings {
  int32_t screen_mode;
  int32_t game_speed;
};

// What a missing, unreadable or damaged file gives: a window at the speed of the built-in delay.
constexpr Settings default_settings{screen_mode_window, 7};

// Reads the settings file. A file that does not hold two numbers gives default_settings; any
// screen mode but full screen means a window, and the game speed is brought into 1..10.
Settings read_settings(const char* path);

// The same from the contents of a settings file.
Settings parse_settings(std::istream& file);

// Rewrites the settings file: the screen mode and the game speed, each followed by a line break.
// The old file stays whole when the write fails. Returns whether it was written.
bool write_settings(const char* path, Settings settings);

// Rewrites the settings file with `screen_mode` on its first line and the game speed it holds
// (as read_settings reads it) on the second: ALT+ENTER and F11 keep their choice this way.
bool write_screen_mode(const char* path, int32_t screen_mode);

// The tick delay in milliseconds for a game speed: 50 at speed 1 down to 5 at speed 10.
constexpr int32_t delay_for_game_speed(int32_t game_speed) {
  return 55 - 5 * game_speed;
}
