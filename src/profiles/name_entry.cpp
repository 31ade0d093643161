/*
 * Builds a name letter by letter in a local string, from keyboard or pad, and draws only what
 * changes. The pad's presses are turned into key presses early in each pass, so both devices run
 * through the same branches. The profile is touched and saved only after ENTER; closing the window
 * returns before that.
 */
#include <allegro.h>

#include <string>

#include "platform/seam.h"
#include "platform/sound/sound.h"
#include "profiles/name_letter.h"
#include "profiles/profile_file.h"
#include "profiles/profile_screens.h"
#include "ui/panel.h"
#include "ui/text.h"

namespace {

constexpr int letters_x = 50;
constexpr int letters_y = 200;

}  // namespace

void set_name(Player& current) {
  clear_disp();
  print_text(screen, 50, 160, white(), "Enter name: ");
  print_text(screen, 50, 180, white(), "ENTER to accept, SPACE to delete a letter");

  std::string name;
  int pen = 0;  // always 10 pixels per letter typed
  bool accepted = false;
  Name_letter pad_letter;
  while (!accepted) {
    seam_poll();
    // Must come after the poll and before the keys are tested, or the pad's presses would miss
    // this pass.
    pad_letter.take_pad(name.size() < longest_name);
    // Closing the window leaves the name as it was.
    if (seam_close_requested()) {
      clear_disp();
      return;
    }
    for (int k = KEY_A; k <= KEY_Z; ++k) {
      // The length is tested for each letter, as several keys held at once are added in one pass.
      if (key[k] && name.size() < longest_name) {
        play_sound(Sound::menu_key);
        const char letter = static_cast<char>('A' + (k - KEY_A));
        name += letter;
        print_text(screen, letters_x + pen, letters_y, white(), "%c", letter);
        pen += 10;
        seam_rest(200);
      }
    }
    if (key[KEY_SPACE] && !name.empty()) {
      play_sound(Sound::menu_key);
      name.pop_back();
      // Stepping back first puts the pen on the deleted letter: with three letters it goes from 30
      // to 20, and x 70 to 80 is cleared.
      pen -= 10;
      rectfill(screen, letters_x + pen, letters_y, letters_x + 10 + pen, letters_y + 12, black());
      seam_rest(200);
    }
    if (key[KEY_ENTER] && !name.empty()) {
      play_sound(Sound::menu_key);
      accepted = true;
      pad_letter.hide(screen);
      print_text(screen, 50, 220, white(), "Name updated!");
      seam_rest(300);
    }
    if (!accepted) {
      pad_letter.show(screen, letters_x + pen, letters_y, name.size() < longest_name);
    }
  }
  current.set_name(name);
  clear_disp();
  save_player(current);
}
