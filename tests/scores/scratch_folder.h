#pragma once

#include <string>

// A folder of a test's own under the temporary folder, removed with all it holds.
class Scratch_folder {
 public:
  Scratch_folder();
  ~Scratch_folder();
  Scratch_folder(const Scratch_folder&) = delete;
  Scratch_folder& operator=(const Scratch_folder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};
