#include "scores/scratch_folder.h"

#include <stdlib.h>

#include <filesystem>

Scratch_folder::Scratch_folder() {
  std::string pattern =
      (std::filesystem::temp_directory_path() / "velmo-scores-test-XXXXXX").string();
  path_ = mkdtemp(pattern.data()) != nullptr ? pattern : "";
}

Scratch_folder::~Scratch_folder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}
