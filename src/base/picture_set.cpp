#include "base/picture_set.h"

#include <allegro.h>

#include <algorithm>
#include <string>

#include "base/messages.h"
#include "base/pictures.h"

namespace {

// A whole folder of missing pictures is one message, not a list of every file.
constexpr size_t files_named = 3;

}  // namespace

Picture_set::~Picture_set() {
  for (BITMAP* picture : pictures_) {
    if (picture != nullptr) {
      destroy_bitmap(picture);
    }
  }
}

int Picture_set::load(const char* const* files, int count) {
  const int first = static_cast<int>(pictures_.size());
  for (int k = 0; k < count; ++k) {
    BITMAP* picture = nullptr;
    const auto read = first_reads_.find(files[k]);
    const size_t first_listing = read == first_reads_.end() ? pictures_.size() : read->second;
    if (read == first_reads_.end()) {
      first_reads_[files[k]] = pictures_.size();
      picture = load_checked_bmp(files[k]);
    } else if (pictures_[read->second] != nullptr) {
      // A file listed again is a picture of its own, copied from the one already read: mission
      // 2 lists its four wave files a thousand times, and reading each listing from the disk
      // again would cost its set-up most of its time.
      BITMAP* original = pictures_[read->second];
      picture = create_bitmap_ex(bitmap_color_depth(original), original->w, original->h);
      if (picture != nullptr) {
        blit(original, picture, 0, 0, 0, 0, original->w, original->h);
      }
    }
    if (picture == nullptr) {
      missing_.push_back(files[k]);
    }
    first_listings_.push_back(static_cast<int>(first_listing));
    pictures_.push_back(picture);
  }
  return first;
}

bool Picture_set::check() const {
  if (missing_.empty()) {
    return true;
  }
  std::vector<std::string> files;
  for (const char* file : missing_) {
    if (std::find(files.begin(), files.end(), file) == files.end()) {
      files.emplace_back(file);
    }
  }
  std::string names;
  for (size_t k = 0; k < files.size() && k < files_named; ++k) {
    names += (k == 0 ? "" : ", ") + files[k];
  }
  if (files.size() > files_named) {
    names += " and " + std::to_string(files.size() - files_named) + " more";
  }
  const bool one = files.size() == 1;
  const std::string text = std::string("the mission cannot start.\n") +
                           (one ? "The picture " : "The pictures ") + names +
                           (one ? " is" : " are") +
                           " missing or damaged.\nDraw the pictures again with: velmo-art data";
  tell_player(text.c_str());
  return false;
}
