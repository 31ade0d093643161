/*
 * Advances launched munitions one tick per call: the player's count their flight in phase, while
 * enemy rockets keep no count.
 */
#include "battle/munitions.h"

#include "battle/fighter.h"
#include "battle/rules.h"

void Rocket::pa_move() {
  // Phase stops at exactly 60, after 480 pixels; destroy_pa_rocket parks on that equality.
  if (status == 1 && phase < munition_flight_ticks) {
    y -= munition_speed;
    ++phase;
  }
}

void Rocket::enemy_move(const Fighter* fighter) {
  if (status != 1) {
    return;
  }
  y += enemy_rocket_fall;
  // Homing, one column per tick; straight down once on the fighter's column.
  const int target = fighter->return_x_center();
  if (return_x_center() < target) {
    ++x;
  } else if (return_x_center() > target) {
    --x;
  }
}

void Bullet::pa_move() {
  if (status == 1 && phase < munition_flight_ticks) {
    y -= munition_speed;
    ++phase;
  }
}

void Sonic_blast::pa_move() {
  // The wave climbs 25 times 5, or 125 rows.
  if (status == 1 && phase < blast_flight_ticks) {
    y -= blast_speed;
    ++phase;
  }
}
