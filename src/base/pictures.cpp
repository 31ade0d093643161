#include "base/pictures.h"

#include <allegro.h>

#include <string>

#include "base/bmp_header.h"
#include "base/messages.h"
#include "platform/files/game_files.h"

namespace {
bool reported = false;
}

BITMAP* load_checked_bmp(const char* path) {
  const std::string file = game_file(path);
  return bmp_header_sound(file) ? load_bmp(file.c_str(), nullptr) : nullptr;
}

BITMAP* load_picture(const char* path) {
  BITMAP* picture = load_checked_bmp(path);
  if (picture == nullptr) {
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
