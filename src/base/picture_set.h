#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <vector>

struct BITMAP;

// The pictures a mission loads at its start, from lists of files in order, and releases together
// when it ends. A file may be listed many times: each listing is a picture of its own.
class Picture_set {
 public:
  Picture_set() = default;
  ~Picture_set();
  Picture_set(const Picture_set&) = delete;
  Picture_set& operator=(const Picture_set&) = delete;

  // Loads `files` into the next slots. A file that is missing or damaged leaves its slot empty.
  // Returns the first of the new slots.
  int load(const char* const* files, int count);

  // True when every file loaded: only then may anything be drawn with them. Otherwise tells the
  // player, in one message, which files are missing and how to draw them again.
  bool check() const;

  BITMAP* operator[](int slot) const { return pictures_[static_cast<size_t>(slot)]; }
  int size() const { return static_cast<int>(pictures_.size()); }
  // The slot of the first listing of this slot's file, whose picture this one was copied from
  // (the slot itself for a first listing): the two have the same pixels.
  int first_listing(int slot) const { return first_listings_[static_cast<size_t>(slot)]; }
  // Slots `first`, `first` + 1, ... as one table, for code that reads them by number.
  BITMAP** slots(int first) { return pictures_.data() + first; }

 private:
  std::vector<BITMAP*> pictures_;
  std::vector<int> first_listings_;
  std::vector<const char*> missing_;
  // The slot of each file's first listing, which alone is read from the disk.
  std::map<std::string, size_t> first_reads_;
};
