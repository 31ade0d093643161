/*
 * Prints two rows of figures at the left edge, the energy from the fighter and the rest from
 * globals.
 */
#include "render/status_line.h"

#include "base/game_state.h"
#include "battle/fighter.h"
#include "ui/text.h"

void display_fighter_info(BITMAP* target, Fighter* fighter) {
  print_text(target, 0, 440, white(), "Energy: %d, points: %d", fighter->return_health(), points);
  print_text(target, 0, 460, white(), "rockets: %d, bullets: %d, blasts: %d", pa_rockets_show,
             pa_bullets_show, pa_blasts_show);
}
