/*
 * Builds a temporary folder, links the pictures into its data/ subfolder and moves the whole
 * process there, then undoes this on destruction. The working directory belongs to the process, so
 * two of these folders cannot serve side by side.
 */
#include "support/play_folder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

namespace fs = std::filesystem;

Play_folder::Play_folder() {
  // mkdtemp writes the unique name over the six X characters, so it needs a writable string.
  std::string pattern = (fs::temp_directory_path() / "velmo-play-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) {
    throw std::runtime_error("cannot make a play folder");
  }
  path_ = pattern;
  fs::create_directory(fs::path(path_) / "data");
  for (const auto& entry : fs::directory_iterator(VELMO_PICTURES)) {
    if (entry.path().extension() == ".bmp") {
      // With links, removing a picture in a test leaves the source file in place.
      fs::create_symlink(entry.path(), fs::path(path_) / "data" / entry.path().filename());
    }
  }
  previous_directory_ = fs::current_path().string();
  fs::current_path(path_);
}

Play_folder::~Play_folder() {
  std::error_code ignored;
  // Step out before deleting, so the process is not left in a directory that is gone. Errors go to
  // ignored because an exception leaving a destructor would end the test program.
  fs::current_path(previous_directory_, ignored);
  // A test may have taken away write permission to show a failed save.
  for (const auto& entry : fs::recursive_directory_iterator(path_, ignored)) {
    if (entry.is_directory(ignored)) {
      fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add, ignored);
    }
  }
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
  fs::remove_all(path_, ignored);
}

void Play_folder::write(const std::string& relative, const std::string& bytes) const {
  std::ofstream file(fs::path(path_) / relative, std::ios::binary | std::ios::trunc);
  file << bytes;
}

bool Play_folder::exists(const std::string& relative) const {
  return fs::exists(fs::path(path_) / relative);
}

std::string Play_folder::read(const std::string& relative) const {
  std::ifstream file(fs::path(path_) / relative, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

void Play_folder::remove(const std::string& relative) const {
  fs::remove(fs::path(path_) / relative);
}
