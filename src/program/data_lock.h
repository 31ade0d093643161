#pragma once

// One game per data folder. Two games in one folder would each write back the profile and the
// high-score table they loaded, and the second would undo the first. So the game holds an
// advisory lock on the folder itself for as long as it runs: it makes no file, and the system
// lets go of it however the game ends. A folder the game may write but not read (mode 0300)
// cannot be opened to be locked; it is locked through a file in it, data/.lock, which stays.
class Data_lock {
 public:
  enum class Outcome {
    locked,          // this game holds the folder
    nothing_there,   // no folder at all: nothing to protect
    held_elsewhere,  // another game holds it
    not_a_folder,    // a file, a dangling link, a loop of links: the game cannot keep files there
    unlockable,      // it cannot be locked either way; errno says why
  };

  // How the folder itself is opened to be locked: open(2) for reading, or a test's stand-in that
  // fails as a folder without read permission does (for any player but root).
  using Folder_opener = int (*)(const char* folder);

  explicit Data_lock(Folder_opener open_folder = nullptr) : open_folder_(open_folder) {}
  ~Data_lock();
  Data_lock(const Data_lock&) = delete;
  Data_lock& operator=(const Data_lock&) = delete;

  // Takes the lock on `folder`, through the folder itself or else through its lock file.
  Outcome take(const char* folder);

 private:
  Folder_opener open_folder_;
  int fd_ = -1;
};

// The file in the folder that holds the lock when the folder itself cannot be opened.
constexpr const char* data_lock_file = ".lock";
