#include "battle/collisions.h"

#include "battle/enemy.h"
#include "battle/fighter.h"
#include "battle/munition_arrays.h"
#include "battle/munitions.h"
#include "battle/rules.h"
#include "main/game_state.h"

namespace {

// A rocket or bullet of the player against every launched enemy rocket of the pool, whether its
// explosion is already playing or not. Parked after a meeting, it meets nothing more.
template <typename Munition>
void meet_enemy_rockets(Munition& munition, Rocket* enemy_rockets, int count) {
  for_each_launched(enemy_rockets, count, [&](Rocket& enemy_rocket) {
    if (centres_within(munition, enemy_rocket, meeting_reach)) {
      munition.set_position(met_munition_place.x, met_munition_place.y);
      enemy_rocket.set_hit(true);
    }
  });
}

}  // namespace

void weapon_collisions(Rocket* player_rockets, Rocket* enemy_rockets, Bullet* bullets,
                       Sonic_blast* blasts, int count) {
  for_each_launched(player_rockets, pa_rockets_number,
                    [=](Rocket& rocket) { meet_enemy_rockets(rocket, enemy_rockets, count); });
  for_each_launched(bullets, pa_bullets_number,
                    [=](Bullet& bullet) { meet_enemy_rockets(bullet, enemy_rockets, count); });
  for_each_launched(blasts, pa_blasts_number, [=](const Sonic_blast& blast) {
    for_each_launched(enemy_rockets, count, [&](Rocket& enemy_rocket) {
      if (distance(blast.return_y(), enemy_rocket.return_y_center()) <= blast_meeting_rows) {
        enemy_rocket.set_hit(true);
      }
    });
  });
}

void vehicles_collisions(Enemy* enemies, Fighter* fighter, int count) {
  for (int i = 0; i < count; ++i) {
    if (centres_within(enemies[i], *fighter, ramming_reach)) {
      enemies[i].modify_health(-ramming_damage);
      fighter->modify_health(-ramming_damage);
    }
  }
}
