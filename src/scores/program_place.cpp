/*
 * Finds the folder of the running program through /proc, and from it the web build; an empty
 * string means not found.
 */
#include "scores/program_place.h"

#include <unistd.h>

#include <climits>
#include <filesystem>

#include "platform/files/files.h"

namespace fs = std::filesystem;

std::string program_folder() {
  char program[PATH_MAX];
  // readlink() writes no terminator, so one byte is kept free for it.
  const ssize_t length = readlink("/proc/self/exe", program, sizeof program - 1);
  if (length <= 0) {
    return "";
  }
  program[length] = '\0';
  return fs::path(program).parent_path().string();
}

std::string site_beside_program() {
  const std::string folder = program_folder();
  if (folder.empty()) {
    return "";
  }
  // For /opt/velmo/bin this tries /opt/velmo/web, then /opt/velmo/share/velmo/web.
  for (const fs::path& site : {fs::path(folder).parent_path() / "web",
                               fs::path(folder).parent_path() / "share" / "velmo" / "web"}) {
    if (is_regular_file((site / "index.html").string())) {
      return site.lexically_normal().string();
    }
  }
  return "";
}
