/*
 * Reads a BMP whole into memory, checks its layout and only then builds the bitmap. load_picture()
 * adds the message to the player and sets a flag that stays set until forget_missing_pictures().
 */
#include "base/pictures.h"

#include <allegro.h>

#include <string>
#include <vector>

#include "base/bmp_header.h"
#include "base/bmp_pixels.h"
#include "base/messages.h"
#include "platform/files/game_files.h"

namespace {
bool reported = false;
}

BITMAP* load_checked_bmp(const char* path) {
  // Read in one go: Allegro's own reading goes through the file a byte at a time.
  std::vector<unsigned char> bytes;
  Bmp_layout layout{};
  if (!read_sound_bmp(game_file(path), bytes, layout)) {
    return nullptr;
  }
  return bitmap_of_bmp(bytes, layout);
}

BITMAP* load_picture(const char* path) {
  BITMAP* picture = load_checked_bmp(path);
  if (picture == nullptr) {
    // Set only here: load_checked_bmp() fails without touching the flag, so its direct callers
    // report for themselves.
    reported = true;
    const std::string text = std::string("the picture ") + path +
                             " is missing or damaged. Draw the pictures again with: velmo-art data";
    tell_player(text.c_str());
  }
  return picture;
}

bool missing_picture_reported() {
  return reported;
}

void forget_missing_pictures() {
  reported = false;
}
