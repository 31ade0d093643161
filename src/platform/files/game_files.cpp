/*
 * Chooses between a path as given and its installed counterpart, using one folder name shared by
 * all callers.
 */
#include "platform/files/game_files.h"

#include "platform/files/files.h"

namespace {

std::string installed;
constexpr const char* data_prefix = "data/";

}  // namespace

void set_installed_files(const std::string& folder) {
  installed = folder;
}

std::string game_file(const std::string& path) {
  if (installed.empty() || is_regular_file(path) || path.rfind(data_prefix, 0) != 0) {
    return path;
  }
  // With "/opt/game" installed, "data/menu.bmp" becomes "/opt/game/menu.bmp".
  const std::string candidate = installed + "/" + path.substr(std::string(data_prefix).size());
  return is_regular_file(candidate) ? candidate : path;
}
