#pragma once

// One game per data folder. Two games in one folder would each write back the profile and the
// high-score table they loaded, and the second would undo the first. So the game holds an
// advisory lock on the folder itself for as long as it runs: it makes no file, and the system
// lets go of it however the game ends.
class Data_lock {
 public:
  Data_lock() = default;
  ~Data_lock();
  Data_lock(const Data_lock&) = delete;
  Data_lock& operator=(const Data_lock&) = delete;

  // Takes the lock on `folder`. Returns false only when another game holds it; a folder that is
  // missing or cannot be opened has nothing to protect, and is no reason to stay away.
  bool take(const char* folder);

 private:
  int fd_ = -1;
};
