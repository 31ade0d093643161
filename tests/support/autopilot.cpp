/*
 * Steers the fighter by trying a fixed set of short sideways plans against a forecast and pressing
 * the keys of the cheapest. After each tick, steer() copies nearby aircraft and rockets out of the
 * battle, and cost_of() plays those copies forward once per plan, so the battle itself is never
 * moved. The result goes into the global key[] array, which the next tick reads. Piloted_flight
 * hooks this into a flight as a watch and undoes the hook afterwards.
 */
#include "support/autopilot.h"

#include <allegro.h>

#include <cstdlib>
#include <vector>

#include "base/game_state.h"
#include "base/random.h"
#include "battle/enemy.h"
#include "battle/fighter.h"
#include "battle/munitions.h"
#include "battle/rules.h"
#include "missions/flight.h"
#include "platform/input/controls.h"
#include "platform/seam.h"

namespace {

// How far ahead the pilot looks, in ticks.
constexpr int horizon = 40;
// Columns moved per simulated tick, so a plan of 30 ticks covers 150. The two limits below bound
// the fighter's x, not its centre, and both are still allowed.
constexpr int fighter_step = 5;
constexpr int left_column = 10;
constexpr int right_column = 580;

struct Aircraft_threat {
  Enemy enemy;
  Flight_pattern pattern;
  int dy;
  int dx;
};

struct Rocket_threat {
  int x;  // centre
  int y;
};

// One way to fly the next ticks: `ticks` ticks in direction `direction` (-1, 0, +1), then still.
struct Plan {
  int direction;
  int ticks;
};

// Moves the copied aircraft on by one tick; a straight flight has no use for dx.
void fly_on(Aircraft_threat& threat) {
  switch (threat.pattern) {
    case Flight_pattern::straight:
      threat.enemy.move(threat.dy);
      break;
    case Flight_pattern::zigzag:
      threat.enemy.move_2(threat.dy, threat.dx);
      break;
    case Flight_pattern::patrol:
      threat.enemy.move_3(threat.dy, threat.dx);
      break;
  }
}

// Damage the fighter is expected to take flying `plan`, the sooner the worse, plus a little for
// leaving the middle of the screen, where there is room to dodge both ways.
double cost_of(const Plan& plan, int fighter_x, int fighter_y,
               std::vector<Aircraft_threat> aircraft, std::vector<Rocket_threat> rockets) {
  // Both lists arrive by value, because the simulation moves them and the next plan must start
  // from the same positions.
  double cost = 0;
  int x = fighter_x;
  std::vector<bool> struck(rockets.size(), false);
  for (int t = 1; t <= horizon; ++t) {
    if (t <= plan.ticks) {
      x += plan.direction * fighter_step;
      if (x < left_column || x > right_column) {
        // Dearer than ordinary damage but below the 1e18 that steer() starts from. Starting at x =
        // 100, 30 ticks to the left would pass column 10 and end here.
        return 1e9;
      }
    }
    const int centre_x = x + 41;
    const int centre_y = fighter_y + 31;
    // Falls from 4.9 at the first tick to 1.0 at the fortieth.
    const double weight = 1.0 + (horizon - t) / 10.0;
    for (size_t r = 0; r < rockets.size(); ++r) {
      Rocket_threat& rocket = rockets[r];
      rocket.y += enemy_rocket_fall;
      // The forecast lets a rocket drift one column per tick towards the fighter's simulated
      // centre, so it follows a dodge.
      rocket.x += rocket.x < centre_x ? 1 : rocket.x > centre_x ? -1 : 0;
      if (!struck[r] && distance(rocket.x, centre_x) <= strike_reach.columns + 4 &&
          distance(rocket.y, centre_y) <= strike_reach.rows) {
        // A rocket is charged once, whereas an aircraft below costs again for every tick it
        // overlaps.
        struck[r] = true;
        cost += enemy_rocket_damage * weight;
      }
    }
    for (Aircraft_threat& threat : aircraft) {
      fly_on(threat);
      if (distance(threat.enemy.return_x_center(), centre_x) <= ramming_reach.columns + 6 &&
          distance(threat.enemy.return_y_center(), centre_y) <= ramming_reach.rows + 6) {
        cost += ramming_damage * weight;
      }
    }
  }
  // At x = 10 this adds 2.69, at x = 279 nothing.
  cost += std::abs(x + 41 - 320) / 100.0;
  return cost;
}

}  // namespace

void Autopilot::let_go() {
  for (int k : {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_A, KEY_S, KEY_D}) {
    key[k] = 0;
  }
}

void Autopilot::steer(const Battle& battle) {
  // Starting from released keys means no choice of the previous tick lingers, and a destroyed
  // fighter leaves them all up.
  let_go();
  const Fighter& fighter = *battle.fighter;
  if (fighter.fighter_destroyed()) {
    return;
  }
  const int fighter_x = fighter.return_x();
  const int fighter_y = fighter.return_y();
  const int centre_x = fighter.return_x_center();
  const int centre_y = fighter.return_y_center();
  // 240 rows above the fighter's centre; whatever is higher is left out of the forecast.
  const int lookout = centre_y - horizon * 4 - 80;

  std::vector<Aircraft_threat> aircraft;
  bool enemy_above = false;
  for (const Enemy_flight& flight : battle.flights) {
    const Enemy* enemies = battle.groups[static_cast<size_t>(flight.group)].enemies;
    for (int i = flight.first; i < flight.first + flight.count; ++i) {
      const Enemy& enemy = enemies[i];
      if (enemy.return_y_center() < lookout || enemy.return_y_center() > centre_y + 40) {
        continue;
      }
      // Added before the destroyed check, so a destroyed aircraft is still avoided but no longer
      // fired at.
      aircraft.push_back({enemy, flight.pattern, flight.dy, flight.dx});
      if (!enemy.fighter_destroyed() && enemy.return_y() > -40 &&
          distance(enemy.return_x_center(), centre_x) <= 30) {
        enemy_above = true;
      }
    }
  }
  std::vector<Rocket_threat> rockets;
  int rockets_close = 0;
  bool rocket_above = false;
  for (const Rocket_pool& pool : battle.pools) {
    for (int r = 0; r < pool.count; ++r) {
      const Rocket& rocket = pool.rockets[r];
      if (rocket.return_status() != 1 || rocket.return_hit()) {
        continue;
      }
      const int x = rocket.return_x_center();
      const int y = rocket.return_y_center();
      if (y < lookout || y > centre_y + 40 || x < 0 || x > 640) {
        continue;
      }
      rockets.push_back({x, y});
      rocket_above = rocket_above || (y < centre_y && distance(x, centre_x) <= 40);
      rockets_close += y > centre_y - 150 && y < centre_y ? 1 : 0;
    }
  }

  // Standing still comes first and can't leave the columns, so there is always a plan to take. The
  // strict comparison below keeps the earlier plan on a tie.
  static const Plan plans[] = {{0, 0},   {-1, 3}, {1, 3},   {-1, 8}, {1, 8},
                               {-1, 16}, {1, 16}, {-1, 30}, {1, 30}};
  const Plan* best = &plans[0];
  double best_cost = 1e18;
  for (const Plan& plan : plans) {
    const double cost = cost_of(plan, fighter_x, fighter_y, aircraft, rockets);
    if (cost < best_cost) {
      best_cost = cost;
      best = &plan;
    }
  }
  if (best->direction < 0) {
    key[KEY_LEFT] = 1;
  } else if (best->direction > 0) {
    key[KEY_RIGHT] = 1;
  }
  if (enemy_above || rocket_above) {
    key[KEY_S] = 1;
  }
  if (enemy_above) {
    key[KEY_A] = 1;
  }
  // Counts rockets less than 150 rows above the fighter's centre, whatever their column.
  if (rockets_close >= 3) {
    key[KEY_D] = 1;
  }
}

Piloted_flight::Piloted_flight() {
  reset_game_state();
  restart_random();
  // The pilot holds the default keys: a test before may have bound others.
  set_bindings(default_bindings());
  keys.set_patience(10 * 60 * 1000);
}

void Piloted_flight::fly(const std::function<void(Player& player)>& start) {
  // The clock and watch must be in place before start() runs the flight. The watch points at
  // locals of this function, so it has to be removed before returning.
  set_input_clock(&keys);
  Autopilot pilot;
  Flight_watch watch;
  watch.after_tick = [&pilot](const Battle& battle) { pilot.steer(battle); };
  add_flight_watch(&watch);
  Player player;
  player.slot = 1;
  start(player);
  remove_flight_watch(&watch);
  set_input_clock(nullptr);
  Autopilot::let_go();
  key[KEY_ENTER] = 0;
}
