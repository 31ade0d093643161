/*
 * Advances a mission's battle by one tick, working on objects the mission owns. Launches requested
 * earlier leave first, then the player's munitions fly and strike, then the enemy rockets do the
 * same, and the enemies move last. The phases pass their results on through the Battle and the
 * objects it points to, so their order decides which positions each test sees.
 */
#include "missions/battle_tick.h"

#include <vector>

#include "battle/collisions.h"
#include "battle/enemy.h"
#include "battle/enemy_rockets.h"
#include "battle/fighter.h"
#include "battle/munitions.h"
#include "battle/player_weapons.h"

namespace {

// The player's munitions against every group in turn.
template <typename Munition, typename Hit>
void strike_groups(Battle& battle, Munition* munitions, Hit hit) {
  for (const Enemy_group& group : battle.groups) {
    hit(munitions, group.enemies, group.count);
  }
}

void fly(Enemy& enemy, const Enemy_flight& flight) {
  switch (flight.pattern) {
    case Flight_pattern::straight:
      enemy.move(flight.dy);
      break;
    case Flight_pattern::zigzag:
      enemy.move_2(flight.dy, flight.dx);
      break;
    case Flight_pattern::patrol:
      enemy.move_3(flight.dy, flight.dx);
      break;
  }
}

}  // namespace

void battle_tick(Battle& battle) {
  // The groups as the bullets' pass takes them; kept, so that a tick allocates nothing.
  static std::vector<Enemy*> group_arrays;
  static std::vector<int> group_counts;
  // Clearing keeps the capacity, so the vectors grow only when a battle has more groups than those
  // before it.
  group_arrays.clear();
  group_counts.clear();
  for (const Enemy_group& group : battle.groups) {
    group_arrays.push_back(group.enemies);
    group_counts.push_back(group.count);
  }
  Fighter* fighter = battle.fighter;
  fighter->move();

  check_pa_rocket(battle.rockets, fighter);
  check_pa_bullet(battle.bullets, fighter);
  check_pa_blast(battle.blasts, fighter);
  // Taken by reference, because check_enemy_rocket gets pointers to the pool's step counter and
  // shooter, whose values must last into the next tick.
  for (Rocket_pool& pool : battle.pools) {
    const Enemy_group& shooters = battle.groups[pool.group];
    check_enemy_rocket(pool.rockets, shooters.enemies, battle.period, &pool.step_counter,
                       &pool.shooter, shooters.count, pool.count, pool.retries);
  }

  // These requests come after the check_pa calls above, so a shot asked for here leaves in the
  // next tick.
  fighter->shoot_rocket();
  fighter->shoot_bullet();
  fighter->shoot_blast();

  move_pa_bullet(battle.bullets);
  destroy_pa_bullet(battle.bullets);
  bullet_hit_groups(battle.bullets, group_arrays.data(), group_counts.data(),
                    static_cast<int>(battle.groups.size()));
  move_pa_rocket(battle.rockets);
  destroy_pa_rocket(battle.rockets);
  // The lambda picks the overload for enemies: rocket_hit also takes the fighter, so its bare name
  // could not be deduced as a template argument.
  strike_groups(battle, battle.rockets, [](Rocket* rockets, Enemy* enemies, int count) {
    rocket_hit(rockets, enemies, count);
  });
  move_pa_blasts(battle.blasts);
  destroy_pa_blast(battle.blasts);
  strike_groups(battle, battle.blasts, blast_hit);

  for (Rocket_pool& pool : battle.pools) {
    move_enemy_rocket(pool.rockets, fighter, pool.count);
    destroy_enemy_rocket(pool.rockets, pool.count);
    rocket_hit(pool.rockets, fighter, pool.count);
  }
  for (Rocket_pool& pool : battle.pools) {
    weapon_collisions(battle.rockets, pool.rockets, battle.bullets, battle.blasts, pool.count);
  }
  for (const Enemy_group& group : battle.groups) {
    vehicles_collisions(group.enemies, fighter, group.count);
  }

  for (const Enemy_flight& flight : battle.flights) {
    Enemy* enemies = battle.groups[flight.group].enemies;
    // A flight with first 20 and count 20 moves enemies 20 to 39. An enemy in no flight is not
    // moved here, and one in two flights moves twice.
    for (int i = flight.first; i < flight.first + flight.count; ++i) {
      fly(enemies[i], flight);
    }
  }
}
