#pragma once

#include <cstddef>
#include <vector>

struct BITMAP;

// The pictures a mission loads together at its start, from a list of files in order, and
// releases together when it ends.
class Picture_set {
 public:
  // Loads every file. Files that are missing or damaged leave their slot empty and are named
  // to the player in one message, with how to draw them again.
  Picture_set(const char* const* files, int count);
  ~Picture_set();
  Picture_set(const Picture_set&) = delete;
  Picture_set& operator=(const Picture_set&) = delete;

  // True when every file loaded: only then may anything be drawn with them.
  bool complete() const { return complete_; }
  BITMAP* operator[](int slot) const { return pictures_[static_cast<size_t>(slot)]; }
  // The slots as one table, for a frame that reads them by number.
  BITMAP** table() { return pictures_.data(); }

 private:
  std::vector<BITMAP*> pictures_;
  bool complete_ = true;
};
