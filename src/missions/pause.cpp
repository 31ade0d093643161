#include "missions/pause.h"

#include <allegro.h>

#include "platform/seam.h"
#include "platform/sound/music.h"
#include "platform/sound/sound.h"
#include "ui/prompt_box.h"
#include "ui/text.h"

int mission::pause() {
  if (!tick_key(KEY_ESC)) {
    return 0;
  }
  draw_prompt_box(screen, 200, 200, 440, 280);
  print_text(screen, 250, 240, white(), "PAUSED, QUIT? (Y/N)");
  lower_music(true);
  // Long enough for the ESC that paused to be let go before it could count twice.
  seam_rest(300);
  while (true) {
    seam_poll();
    if (prompt_key(KEY_Y) || seam_close_requested()) {
      play_sound(Sound::menu_key);
      seam_rest(200);
      return 1;
    }
    if (prompt_key(KEY_N)) {
      play_sound(Sound::menu_key);
      lower_music(false);
      seam_rest(200);
      return 0;
    }
  }
}
