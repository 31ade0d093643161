#include "render/end_game.h"

#include <allegro.h>

#include <cstdio>

#include "base/pictures.h"
#include "battle/completion.h"
#include "platform/seam.h"
#include "platform/sound/sound.h"
#include "platform/wait_for_key.h"
#include "render/sprite.h"
#include "ui/prompt_box.h"
#include "ui/text.h"

namespace {
constexpr const char* medal_file = "data/medal_of_velmo.bmp";
}  // namespace

void end_game(Fighter* fighter) {
  static Completion_latch latch;
  if (!latch.completes_now(*fighter)) {
    return;
  }

  play_sound(Sound::medal);
  // Loaded for this screen alone. Without it the panel and its words still show.
  BITMAP* medal = load_checked_bmp(medal_file);
  draw_prompt_box(screen, 100, 100, 540, 380);
  if (medal != nullptr) {
    // Drawn as every picture drawn masked is, through a copy made as it is loaded.
    Run_length_copies copy;
    copy.keep(medal);
    draw_at(screen, medal, 260, 120);
  } else {
    std::fprintf(stderr, "velmo: the picture %s is missing or damaged; the medal is not shown\n",
                 medal_file);
  }
  print_text(screen, 130, 250, white(), "Congratulations! You receive Medal of Velmo!");
  print_text(screen, 130, 270, white(), "          Thank you for playing!");
  print_text(screen, 130, 290, white(), "         Press ENTER to continue");
  wait_for_key(KEY_ENTER);
  seam_rest(200);
  if (medal != nullptr) {
    destroy_bitmap(medal);
  }
}
