/*
 * Saves Allegro's screen as a numbered PNG in the screenshots folder, on request or when F12 goes
 * down. The number is worked out from the folder's files at each save, so no count is kept between
 * runs.
 */
#include "platform/screenshot.h"

#include <allegro.h>
#include <loadpng.h>

#include <cstdio>
#include <filesystem>
#include <regex>

namespace fs = std::filesystem;

namespace {

// The number after the highest one already in the folder, so that none is overwritten even when
// earlier ones were deleted in between.
int next_number() {
  static const std::regex name(R"(velmo-(\d{4,})\.png)");
  int highest = 0;
  std::error_code error;
  // A folder that cannot be read gives an empty loop instead of an exception, and numbering starts
  // at 1. Names past 9999 have five digits, which the pattern takes too.
  for (const auto& entry : fs::directory_iterator(screenshots_folder, error)) {
    std::smatch number;
    const std::string file = entry.path().filename().string();
    if (std::regex_match(file, number, name)) {
      highest = std::max(highest, std::stoi(number[1].str()));
    }
  }
  return highest + 1;
}

}  // namespace

std::string save_screenshot() {
  std::error_code error;
  fs::create_directories(screenshots_folder, error);
  char name[32];
  std::snprintf(name, sizeof name, "velmo-%04d.png", next_number());
  const std::string path = (fs::path(screenshots_folder) / name).string();
  if (error || save_png(path.c_str(), screen, nullptr) != 0) {
    std::fprintf(stderr, "velmo: the screenshot could not be saved as %s\n", path.c_str());
    return "";
  }
  return path;
}

void take_screenshot_on_f12() {
  static bool was_down = false;
  const bool down = key[KEY_F12] != 0;
  // Only the change from up to down saves, so a held key makes one picture however many passes see
  // it.
  if (down && !was_down) {
    save_screenshot();
  }
  was_down = down;
}
