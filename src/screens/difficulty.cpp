/*
 * Shows the three levels and polls until one is chosen or the window is closed, then clears the
 * display either way. The choice goes straight into the global `difficulty`.
 */
#include "screens/difficulty.h"

#include <allegro.h>

#include "base/game_state.h"
#include "platform/seam.h"
#include "platform/sound/sound.h"
#include "ui/pad_list.h"
#include "ui/panel.h"
#include "ui/text.h"

namespace {

// The same keys stand in the Pad_list below, whose numbers match the heights of the printed lines;
// a new level needs all three.
const struct {
  int scancode;
  int32_t level;
} difficulty_keys[] = {{KEY_1, 1}, {KEY_2, 2}, {KEY_3, 3}};

Pad_mark difficulty_mark;

}  // namespace

void set_difficulty() {
  clear_disp();
  seam_rest(200);
  bool chosen = false;
  // The lines change only with a choice, which ends the screen: they are written once.
  bool written = false;
  Pad_list pad_list({{KEY_1, 200}, {KEY_2, 220}, {KEY_3, 240}}, difficulty_mark);
  while (!chosen) {
    seam_poll();
    pad_list.take_pad();
    // Closing the window keeps the difficulty as it was.
    if (seam_close_requested()) {
      break;
    }
    if (!written) {
      print_text(screen, 50, 160, white(), "Select difficulty: ");
      print_text(screen, 50, 180, white(), "Current difficulty: %d", difficulty);
      print_text(screen, 50, 200, white(), "1. Easy.");
      print_text(screen, 50, 220, white(), "2. Medium.");
      print_text(screen, 50, 240, white(), "3. Hard.");
      written = true;
    }
    pad_list.show(screen);
    // No break after a match: if 1 and 3 both read as down in one pass, the later entry wins and
    // the level is 3.
    for (const auto& choice : difficulty_keys) {
      if (key[choice.scancode]) {
        play_sound(Sound::menu_key);
        difficulty = choice.level;
        print_text(screen, 50, 320, white(), "Difficulty selected!");
        chosen = true;
        seam_rest(300);
      }
    }
  }
  clear_disp();
}
