#include "ui/text_screen.h"

#include <allegro.h>

#include "platform/seam.h"
#include "platform/sound/sound.h"
#include "ui/pad_keys.h"
#include "ui/panel.h"
#include "ui/text.h"

namespace {

// a or b leaves, as ENTER does.
constexpr Pad_key leave_keys[] = {{pad_a, KEY_ENTER}, {pad_b, KEY_ENTER}};

}  // namespace

void show_text_until_enter(const Text_line* lines, int count) {
  clear_disp();
  // Nothing changes while the screen waits: written once, the lines stay.
  bool written = false;
  for (;;) {
    seam_poll();
    press_pad_keys(leave_keys);
    if (seam_close_requested()) {
      return;
    }
    if (key[KEY_ENTER]) {
      play_sound(Sound::menu_key);
      break;
    }
    if (!written) {
      for (int l = 0; l < count; ++l) {
        print_text(screen, 50, lines[l].y, white(), "%s", lines[l].text);
      }
      written = true;
    }
  }
  seam_rest(200);
}
