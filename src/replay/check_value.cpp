/*
 * Condenses a battle into a few plain figures and one hash, so that two runs of a flight can be
 * compared. check_value() leaves the points and the fighter's energy, place and progress readable
 * and folds the other state it reads into the hash. check_difference() then compares two such
 * values and puts the first mismatch into words.
 */
#include "replay/check_value.h"

#include <string>

#include "base/fnv_hash.h"
#include "base/game_state.h"
#include "battle/enemy.h"
#include "battle/fighter.h"
#include "battle/munitions.h"

namespace {

void add_rockets(Fnv_hash& hash, const Rocket* rockets, int count) {
  for (int i = 0; i < count; ++i) {
    const Rocket& rocket = rockets[i];
    hash.add(rocket.return_x());
    hash.add(rocket.return_y());
    hash.add(rocket.return_status());
    hash.add(rocket.return_phase());
    hash.add(rocket.return_hit());
    hash.add(rocket.return_explosion_phase());
  }
}

std::string differs(const char* what, int64_t now, int64_t recorded) {
  return std::string(what) + " is " + std::to_string(now) + ", recorded " +
         std::to_string(recorded);
}

}  // namespace

Check_value check_value(const Battle& battle, uint32_t tick) {
  const Fighter& fighter = *battle.fighter;
  // The hash depends on the order of the additions. Adding, dropping or moving a field here
  // changes it, and replays already saved would stop matching.
  Fnv_hash hash;
  hash.add(fighter.return_explosion_phase());
  for (const Enemy_group& group : battle.groups) {
    for (int i = 0; i < group.count; ++i) {
      const Enemy& enemy = group.enemies[i];
      hash.add(enemy.return_x());
      hash.add(enemy.return_y());
      hash.add(enemy.return_health());
      hash.add(enemy.return_move_phase());
      hash.add(enemy.return_explosion_phase());
    }
  }
  for (const Rocket_pool& pool : battle.pools) {
    add_rockets(hash, pool.rockets, pool.count);
    hash.add(pool.step_counter);
    hash.add(pool.shooter);
  }
  // The player's own rockets go through the same fields as the pools' rockets, but carry no step
  // counter or shooter.
  add_rockets(hash, battle.rockets, pa_rockets_number);
  for (int i = 0; i < pa_bullets_number; ++i) {
    hash.add(battle.bullets[i].return_x());
    hash.add(battle.bullets[i].return_y());
    hash.add(battle.bullets[i].return_status());
    hash.add(battle.bullets[i].return_phase());
  }
  for (int i = 0; i < pa_blasts_number; ++i) {
    hash.add(battle.blasts[i].return_y());
    hash.add(battle.blasts[i].return_status());
    hash.add(battle.blasts[i].return_phase());
  }
  return {tick,
          points,
          fighter.return_health(),
          fighter.return_x(),
          fighter.return_y(),
          fighter.return_progress(),
          hash.value()};
}

// The hash is compared last, so its vague message appears only when every readable figure agrees.
// The ticks are not compared: the caller must pair values of the same tick.
std::string check_difference(const Check_value& now, const Check_value& recorded) {
  if (now.points != recorded.points) {
    return differs("the points", now.points, recorded.points);
  }
  if (now.energy != recorded.energy) {
    return differs("the fighter's energy", now.energy, recorded.energy);
  }
  if (now.x != recorded.x || now.y != recorded.y) {
    return "the fighter is at (" + std::to_string(now.x) + ", " + std::to_string(now.y) +
           "), recorded at (" + std::to_string(recorded.x) + ", " + std::to_string(recorded.y) +
           ")";
  }
  if (now.progress != recorded.progress) {
    return differs("the fighter's progress", now.progress, recorded.progress);
  }
  if (now.objects != recorded.objects) {
    return "the objects of the battle differ (places, energies, launches, strikes or explosions)";
  }
  return "";
}
