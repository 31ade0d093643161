#pragma once

#include <string>

// A fresh folder with a data/ folder holding the game's pictures, made the working directory
// for as long as it lives, so the game reads and writes its files there as a player's would.
class Play_folder {
 public:
  Play_folder();
  ~Play_folder();
  Play_folder(const Play_folder&) = delete;
  Play_folder& operator=(const Play_folder&) = delete;

  const std::string& path() const { return path_; }

  // Files inside the folder, by path relative to it ("data/1.kro").
  void write(const std::string& relative, const std::string& bytes) const;
  bool exists(const std::string& relative) const;
  // The whole file; empty when it does not exist.
  std::string read(const std::string& relative) const;
  void remove(const std::string& relative) const;

 private:
  std::string path_;
  std::string previous_directory_;
};
