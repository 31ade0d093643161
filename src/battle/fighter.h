#pragma once

#include <cstdint>

#include "battle/object.h"

// The player's aircraft. Each tick the mission moves it under the arrow keys and turns the held
// weapon keys A, S and D into launch requests, which the launch checks of the next tick read.
// It carries the energy that enemy rockets and ramming take away, and the distance flown, which
// is the missions' clock.
class Fighter : public Object {
 public:
  // Every weapon is ready in the first tick; the energy follows `difficulty`; `points` starts
  // afresh, since every mission builds a new fighter.
  Fighter(int x, int y);

  // Arrow keys, 5 pixels per key and tick, kept on the screen; counts one unit of progress.
  // A destroyed fighter no longer moves.
  void move();
  // Turn the held weapon keys into one-tick launch requests, each weapon at its own pace.
  void shoot_rocket();
  void shoot_bullet();
  void shoot_blast();

  // Energy never falls below 0.
  void modify_health(int delta);
  int return_health() const { return health; }
  int return_progress() const { return progress; }
  int return_x_center() const { return x + 41; }
  int return_y_center() const { return y + 31; }
  bool fighter_destroyed() const { return health <= 0; }
  bool return_launch_rocket() const { return launch_rocket; }
  bool return_launch_bullet() const { return launch_bullet; }
  bool return_launch_blast() const { return launch_blast; }

  // The explosion drawing steps the fighter's explosion on with these.
  int return_explosion_phase() const { return explosion_phase; }
  void set_explosion_phase(int phase) { explosion_phase = phase; }

 private:
  // What tells the three weapons apart; one row each in fighter.cpp.
  struct Weapon_rule;
  static const Weapon_rule rocket_rule;
  static const Weapon_rule bullet_rule;
  static const Weapon_rule blast_rule;
  void shoot(const Weapon_rule& weapon);

  bool launch_rocket;
  bool launch_bullet;
  bool launch_blast;
  int32_t rocket_delay;
  int32_t bullet_delay;
  int32_t blast_delay;
  int32_t health;
  int32_t progress;
  int32_t explosion_phase;
};
