/*
 * Looks at paths through error codes and stat results. is_regular_file uses stat, which follows
 * links, while path_taken uses lstat, which sees the link itself.
 */
#include "platform/files/files.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

std::vector<std::string> regular_files_in(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code error;
  fs::directory_iterator entry(folder, error);
  for (; !error && entry != fs::directory_iterator(); entry.increment(error)) {
    // A separate code, so an entry that cannot be looked at is skipped without ending the walk.
    std::error_code ignored;
    if (entry->is_regular_file(ignored)) {
      names.push_back(entry->path().filename().string());
    }
  }
  return names;
}

bool is_regular_file(const std::string& path) {
  struct stat about {};
  return stat(path.c_str(), &about) == 0 && S_ISREG(about.st_mode);
}

bool path_taken(const std::string& path) {
  struct stat about {};
  return lstat(path.c_str(), &about) == 0;
}

std::ifstream open_regular_file(const std::string& path, std::ios::openmode mode) {
  std::ifstream file;
  if (is_regular_file(path)) {
    file.open(path, mode);
  }
  return file;
}

bool folder_writable(const std::string& folder) {
  // mkstemp overwrites the six X in place, so probe then holds the real name that unlink needs.
  std::string probe = folder + "/.velmo-probe-XXXXXX";
  const int fd = mkstemp(probe.data());
  if (fd < 0) {
    return false;
  }
  close(fd);
  unlink(probe.c_str());
  return true;
}
