/*
 * Loads a list of bitmaps into slots numbered like the list, gathers the names of those that fail,
 * and reports them together in one message. The destructor frees the bitmaps that did load.
 */
#include "main/picture_set.h"

#include <allegro.h>

#include <string>

#include "main/messages.h"

namespace {

// A whole folder of missing pictures is one message, not one box for each of them.
constexpr int files_named = 3;

// Five missing files give three names and "and 2 more"; exactly three give no such ending. The
// full number, not the number shown, chooses between singular and plural.
void tell_missing(const std::vector<std::string>& missing) {
  std::string names;
  const int shown = static_cast<int>(missing.size()) < files_named
                        ? static_cast<int>(missing.size())
                        : files_named;
  for (int k = 0; k < shown; ++k) {
    names += (k == 0 ? "" : ", ") + missing[static_cast<size_t>(k)];
  }
  if (static_cast<int>(missing.size()) > shown) {
    names += " and " + std::to_string(missing.size() - static_cast<size_t>(shown)) + " more";
  }
  const std::string text = std::string("the mission cannot start.\n") +
                           (missing.size() == 1 ? "The picture " : "The pictures ") + names +
                           (missing.size() == 1 ? " is" : " are") +
                           " missing or damaged.\nDraw the pictures again with: velmo-art data";
  tell_player(text.c_str());
}

}  // namespace

Picture_set::Picture_set(const char* const* files, int count) {
  std::vector<std::string> missing;
  pictures_.reserve(static_cast<size_t>(count));
  for (int k = 0; k < count; ++k) {
    BITMAP* picture = load_bmp(files[k], nullptr);
    if (picture == nullptr) {
      missing.emplace_back(files[k]);
    }
    // A failed load still pushes its null pointer, so slot k stays the picture of file k.
    pictures_.push_back(picture);
  }
  complete_ = missing.empty();
  if (!complete_) {
    tell_missing(missing);
  }
}

Picture_set::~Picture_set() {
  for (BITMAP* picture : pictures_) {
    if (picture != nullptr) {
      destroy_bitmap(picture);
    }
  }
}
