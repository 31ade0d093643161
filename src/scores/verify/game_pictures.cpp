/*
 * Finds the picture folder from the running program's own path, taking a folder as right when a
 * few telling files are in it.
 */
#include "scores/verify/game_pictures.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace {

// A picture of each mission and the menu's: a folder with these has the rest.
constexpr const char* marks[] = {"menu.bmp", "terrain.bmp", "pa_fighter.bmp"};

}  // namespace

bool holds_pictures(const std::string& folder) {
  for (const char* mark : marks) {
    if (!is_regular_file(folder + "/" + mark)) {
      return false;
    }
  }
  return true;
}

std::string pictures_beside_program() {
  char program[PATH_MAX];
  // readlink writes no ending NUL, so a byte is kept for it.
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  if (length <= 0) {
    return "";
  }
  program[length] = '\0';
  const fs::path folder = fs::path(program).parent_path();
  // For /opt/bin/velmo these are /opt/bin/pictures, then /opt/share/velmo.
  for (const fs::path& candidate :
       {folder / "pictures", folder.parent_path() / "share" / "velmo"}) {
    if (holds_pictures(candidate.string())) {
      return candidate.string();
    }
  }
  return "";
}
