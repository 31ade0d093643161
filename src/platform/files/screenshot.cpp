#include "platform/files/screenshot.h"

#include <allegro.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <regex>

#include "platform/files/files.h"
#include "platform/files/png_picture.h"
#include "platform/files/safe_file.h"

namespace {

// The numbers of our own names, velmo-0001.png up to velmo-999999999.png. A name with a longer
// number is not one this game made, and is left out of the count.
constexpr int64_t highest_number = 999999999;

// The number after the highest one already in the folder, so that none is overwritten even when
// earlier ones were deleted in between.
int64_t next_number() {
  static const std::regex name(R"(velmo-(\d{4,9})\.png)");
  int64_t highest = 0;
  for (const std::string& file : regular_files_in(screenshots_folder)) {
    std::smatch number;
    if (std::regex_match(file, number, name)) {
      int64_t value = 0;
      const std::string digits = number[1].str();
      std::from_chars(digits.data(), digits.data() + digits.size(), value);
      highest = std::max(highest, value);
    }
  }
  return highest + 1;
}

std::string shot_path(int64_t number) {
  char name[40];
  std::snprintf(name, sizeof name, "velmo-%04lld.png", static_cast<long long>(number));
  return std::string(screenshots_folder) + "/" + name;
}

}  // namespace

std::string save_screenshot() {
  std::error_code error;
  std::filesystem::create_directories(screenshots_folder, error);
  const std::string bytes = png_bytes(screen);
  int64_t number = next_number();
  std::string path = shot_path(number);
  // What is told when no name is left to try.
  errno = bytes.empty() ? ENOMEM : EEXIST;
  // A name taken in between (another game saving into the same folder) moves on to the next.
  bool saved = false;
  for (int tries = 0; !saved && tries < 100 && number <= highest_number; ++tries) {
    path = shot_path(number++);
    saved = !bytes.empty() && create_new_file(path, bytes);
    if (bytes.empty() || (!saved && errno != EEXIST)) {
      break;
    }
  }
  if (!saved) {
    tell_failed_save("the screenshot", path);
    return "";
  }
  return path;
}

void take_screenshot_on_f12() {
  static bool was_down = false;
  const bool down = key[KEY_F12] != 0;
  if (down && !was_down) {
    save_screenshot();
  }
  was_down = down;
}
