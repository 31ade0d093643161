#include <allegro.h>

#include "platform/seam.h"
#include "platform/sound/sound.h"
#include "profiles/high_scores.h"
#include "ui/pad_keys.h"
#include "ui/panel.h"
#include "ui/text.h"

namespace {

// a or b leaves as ENTER does; x asks for the reset, as R does. The question takes the pad's
// answers, as every prompt does.
constexpr Pad_key table_keys[] = {
    {pad_a, KEY_ENTER}, {pad_b, KEY_ENTER}, {pad_x, KEY_R}, {pad_y, KEY_W}};

// Below the reset's question and the space it clears when taken back.
constexpr int world_table_line_y = 400;

World_table_way world_table;

bool world_table_shown() {
  return world_table.offered != nullptr && world_table.open != nullptr && world_table.offered();
}

void reset_table(Player* best) {
  for (int i = 0; i < high_score_entries; ++i) {
    best[i].set_name("---");
    best[i].set_overall(0);
  }
  write_best(best);
}

void draw_table(const Player* best) {
  print_text(screen, 50, 160, white(), "HIGH SCORES");
  for (int i = 0; i < high_score_entries; ++i) {
    print_text(screen, 50, 180 + 20 * i, white(), "%s", best[i].return_name().c_str());
    print_text(screen, 180, 180 + 20 * i, white(), "%d points", best[i].return_overall());
  }
  print_text(screen, 50, 280, white(), "Press ENTER to continue");
  print_text(screen, 50, 300, white(), "or R to reset scores");
  if (world_table_shown()) {
    print_text(screen, 50, world_table_line_y, white(), "W for the world table");
  }
}

}  // namespace

void set_world_table_way(World_table_way way) {
  world_table = way;
}

void show_high_scores(Player* best, const std::string& player) {
  seam_rest(300);
  clear_disp();
  bool asking_to_reset = false;
  // The table changes only by the reset, which ends the screen: it is written once. The question
  // is written when R asks it, and stays until N takes it away.
  bool table_written = false;
  for (;;) {
    seam_poll();
    if (!asking_to_reset) {
      press_pad_keys(table_keys);
    }
    // Closing the window resets nothing, even while the reset is being asked.
    if (seam_close_requested()) {
      return;
    }
    if (key[KEY_ENTER]) {
      play_sound(Sound::menu_key);
      seam_rest(300);
      return;
    }
    if (!table_written) {
      draw_table(best);
      table_written = true;
    }
    if (key[KEY_W] && !asking_to_reset && world_table_shown()) {
      play_sound(Sound::menu_key);
      world_table.open(player);
      // It drew over the panel: the table again, the question gone.
      clear_disp();
      table_written = false;
      continue;
    }
    if (key[KEY_R] && !asking_to_reset) {
      play_sound(Sound::menu_key);
      asking_to_reset = true;
      print_text(screen, 50, 320, white(), "Confirm Yes/No (Y/N)");
    }
    if (asking_to_reset) {
      if (prompt_key(KEY_Y)) {
        play_sound(Sound::menu_key);
        reset_table(best);
        seam_rest(300);
        return;
      }
      if (prompt_key(KEY_N)) {
        play_sound(Sound::menu_key);
        // Wide enough for the whole prompt, its last character included.
        rectfill(screen, 50, 320, 50 + 20 * char_width - 1, 380, black());
        asking_to_reset = false;
      }
    }
  }
}
