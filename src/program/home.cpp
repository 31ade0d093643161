#include "program/home.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/files/files.h"

namespace fs = std::filesystem;

namespace {

// What tells a folder that holds the game's own files.
constexpr const char* game_mark = "data/menu.bmp";

std::string variable(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

std::string user_home() {
  std::string home = variable("HOME");
  if (home.empty()) {
    const passwd* user = getpwuid(getuid());
    home = user != nullptr && user->pw_dir != nullptr ? user->pw_dir : "";
  }
  return home;
}

std::string absolute(const std::string& path) {
  std::error_code error;
  const fs::path made = fs::absolute(path, error);
  return error ? path : made.lexically_normal().string();
}

}  // namespace

std::string choose_home() {
  if (is_regular_file(game_mark)) {
    return ".";
  }
  const std::string chosen = variable("VELMO_HOME");
  if (!chosen.empty()) {
    return absolute(chosen);
  }
  // A relative XDG_DATA_HOME is to be ignored.
  const std::string data_home = variable("XDG_DATA_HOME");
  if (!data_home.empty() && data_home[0] == '/') {
    return absolute(data_home + "/velmo");
  }
  const std::string home = user_home();
  return home.empty() ? "" : absolute(home + "/.local/share/velmo");
}

std::string installed_files_folder() {
  char program[PATH_MAX];
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  if (length <= 0) {
    return "";
  }
  program[length] = '\0';
  std::error_code error;
  const fs::path folder = fs::path(program).parent_path().parent_path() / "share" / "velmo";
  return fs::is_directory(folder, error) ? folder.string() : "";
}

bool enter_home(const std::string& home) {
  if (home.empty()) {
    errno = ENOENT;
    return false;
  }
  // Each missing folder on the way, private to the player. When the home cannot be had after
  // all (a path too long, a file in the way), the folders this attempt made go again, from the
  // deepest up: only those, and only while empty.
  std::vector<std::string> made_now;
  std::string made;
  bool made_all = true;
  for (const auto& part : fs::path(home) / "data") {
    made = (fs::path(made) / part).string();
    if (mkdir(made.c_str(), 0700) == 0) {
      made_now.push_back(made);
    } else if (errno != EEXIST) {
      made_all = false;
      break;
    }
  }
  if (made_all && chdir(home.c_str()) == 0) {
    return true;
  }
  const int why = errno;
  for (auto folder = made_now.rbegin(); folder != made_now.rend(); ++folder) {
    rmdir(folder->c_str());
  }
  errno = why;
  return false;
}
