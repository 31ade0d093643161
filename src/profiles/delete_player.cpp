#include <allegro.h>

#include "base/game_state.h"
#include "platform/seam.h"
#include "platform/sound/sound.h"
#include "profiles/profile_file.h"
#include "profiles/profile_screens.h"
#include "ui/panel.h"
#include "ui/text.h"

void delete_current_player(Player& current) {
  clear_disp();
  print_text(screen, 50, 160, white(), "Do you want to delete ");
  print_text(screen, 50, 180, white(), "player %s ?", current.return_name().c_str());
  print_text(screen, 50, 200, white(), "Confirm (Y/N)");
  seam_rest(200);
  for (;;) {
    seam_poll();
    // Closing the window deletes nothing.
    if (seam_close_requested()) {
      return;
    }
    // The pad answers as at every prompt.
    if (prompt_key(KEY_Y)) {
      play_sound(Sound::menu_key);
      // The profile keeps its slot; its entries in the high-score table stay.
      current.set_name("---");
      current.fill_scores(0, 0);
      current.fill_scores(1, 0);
      difficulty = 1;
      save_player(current);
      return;
    }
    if (prompt_key(KEY_N)) {
      play_sound(Sound::menu_key);
      return;
    }
  }
}
