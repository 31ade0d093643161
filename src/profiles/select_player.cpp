#include <allegro.h>

#include <fstream>
#include <string>

#include "platform/files/files.h"
#include "platform/seam.h"
#include "platform/sound/sound.h"
#include "profiles/profile_file.h"
#include "profiles/profile_screens.h"
#include "ui/pad_list.h"
#include "ui/panel.h"
#include "ui/text.h"

namespace {

// The list shows the first word of each file, which is the name for every name the game makes.
std::string first_word(const char* file_name) {
  std::ifstream file = open_regular_file(file_name);
  std::string word;
  file >> word;
  return name_from_file(word);
}

const int profile_keys[] = {KEY_1, KEY_2, KEY_3};

Pad_mark profile_mark;

}  // namespace

void select_player(Player& current) {
  clear_disp();
  std::string words[3];
  for (int slot = 1; slot <= 3; ++slot) {
    words[slot - 1] = first_word(profile_file_name(slot));
  }

  bool chosen = false;
  // The list is read once, so it is written once.
  bool written = false;
  Pad_list pad_list({{KEY_1, 180}, {KEY_2, 200}, {KEY_3, 220}}, profile_mark);
  while (!chosen) {
    seam_poll();
    pad_list.take_pad();
    // Closing the window leaves the game before any profile is taken.
    if (seam_close_requested()) {
      return;
    }
    if (!written) {
      print_text(screen, 50, 160, white(), "Select player by pressing number: ");
      for (int slot = 1; slot <= 3; ++slot) {
        print_text(screen, 50, 160 + 20 * slot, white(), "%d: %s", slot, words[slot - 1].c_str());
      }
      written = true;
    }
    pad_list.show(screen);
    // Every number held is taken in turn; the last one wins.
    for (int slot = 1; slot <= 3; ++slot) {
      if (key[profile_keys[slot - 1]]) {
        play_sound(Sound::menu_key);
        current = load_player(profile_file_name(slot));
        seam_rest(200);
        current.slot = slot;
        chosen = true;
      }
    }
  }
  // A short confirmation before the menu comes back.
  print_text(screen, 50, 240, white(), "Load successful!");
  seam_rest(300);
  clear_disp();
  seam_rest(200);
}
