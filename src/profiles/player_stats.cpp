#include <allegro.h>

#include "main/game_state.h"
#include "platform/seam.h"
#include "platform/sound.h"
#include "profiles/profile_screens.h"
#include "shell/panel.h"
#include "shell/text.h"

void stats(Player& current) {
  clear_disp();
  for (;;) {
    seam_poll();
    if (key[KEY_ENTER]) {
      play_sound(Sound::menu_key);
      break;
    }
    print_text(screen, 50, 160, white(), "PLAYER STATS:");
    print_text(screen, 50, 180, white(), "LEVEL 1 score: %d", current.return_scores()[0]);
    print_text(screen, 50, 200, white(), "LEVEL 2 score: %d", current.return_scores()[1]);
    print_text(screen, 50, 220, white(), "DIFFICULTY: %d", difficulty);
    print_text(screen, 50, 270, white(), "Press ENTER to continue.");
  }
  seam_rest(200);
  clear_disp();
}
