#include "battle/player_weapons.h"

#include <vector>

#include "base/game_state.h"
#include "battle/enemy.h"
#include "battle/fighter.h"
#include "battle/munition_arrays.h"
#include "battle/munitions.h"
#include "battle/rules.h"

void set_pa_rockets(Rocket* rockets, BITMAP* picture) {
  arm_rockets(rockets, picture, pa_rockets_number);
}

void set_pa_bullets(Bullet* bullets, BITMAP* picture) {
  for (int i = 0; i < pa_bullets_number; ++i) {
    bullets[i].set_phase(0);
    bullets[i].set_status(0);
    bullets[i].set_picture(picture);
  }
}

void set_pa_blasts(Sonic_blast* blasts) {
  for (int i = 0; i < pa_blasts_number; ++i) {
    blasts[i].set_phase(0);
    blasts[i].set_status(0);
  }
}

void check_pa_rocket(Rocket* rockets, const Fighter* fighter) {
  if (!fighter->return_launch_rocket()) {
    return;
  }
  launch_next(rockets, pa_rockets_number, [=](Rocket& rocket) {
    rocket.set_rocket_position(fighter->return_x() + rocket_launch_dx, fighter->return_y());
  });
}

void check_pa_bullet(Bullet* bullets, const Fighter* fighter) {
  if (!fighter->return_launch_bullet()) {
    return;
  }
  launch_next(bullets, pa_bullets_number, [=](Bullet& bullet) {
    bullet.set_position(fighter->return_x() + bullet_launch_dx, fighter->return_y());
  });
}

void check_pa_blast(Sonic_blast* blasts, const Fighter* fighter) {
  if (!fighter->return_launch_blast()) {
    return;
  }
  // The wave starts on the fighter's centre row.
  launch_next(blasts, pa_blasts_number, [=](Sonic_blast& blast) {
    blast.set_position(fighter->return_y() + blast_launch_dy);
  });
}

void move_pa_rocket(Rocket* rockets) {
  for_each_launched(rockets, pa_rockets_number, [](Rocket& rocket) { rocket.pa_move(); });
}

void move_pa_bullet(Bullet* bullets) {
  for_each_launched(bullets, pa_bullets_number, [](Bullet& bullet) { bullet.pa_move(); });
}

void move_pa_blasts(Sonic_blast* blasts) {
  for_each_launched(blasts, pa_blasts_number, [](Sonic_blast& blast) { blast.pa_move(); });
}

void destroy_pa_rocket(Rocket* rockets) {
  for_each_launched(rockets, pa_rockets_number, [](Rocket& rocket) {
    if (rocket.return_phase() == munition_flight_ticks) {
      rocket.set_rocket_position(spent_rocket_place.x, spent_rocket_place.y);
    }
  });
}

void destroy_pa_bullet(Bullet* bullets) {
  for_each_launched(bullets, pa_bullets_number, [](Bullet& bullet) {
    if (bullet.return_phase() == munition_flight_ticks) {
      bullet.set_position(spent_bullet_place.x, spent_bullet_place.y);
    }
  });
}

void destroy_pa_blast(Sonic_blast* blasts) {
  for_each_launched(blasts, pa_blasts_number, [](Sonic_blast& blast) {
    if (blast.return_phase() == blast_flight_ticks) {
      blast.set_position(spent_blast_row);
    }
  });
}

namespace {

// Late in a mission most launched munitions wait in heaps at their parking places, where they
// strike nothing. The enemies keep their places while a group is tested (only their energy
// changes), so a munition waiting where the one before it struck nothing strikes nothing either:
// it is passed over, which is what testing it against every enemy would come to.
class Missed_place {
 public:
  template <typename Munition>
  bool holds(const Munition& munition) const {
    return known_ && munition.return_x() == x_ && munition.return_y() == y_;
  }
  template <typename Munition>
  void remember(const Munition& munition) {
    known_ = true;
    x_ = munition.return_x();
    y_ = munition.return_y();
  }

 private:
  bool known_ = false;
  int32_t x_ = 0;
  int32_t y_ = 0;
};

}  // namespace

void rocket_hit(Rocket* rockets, Enemy* enemies, int count) {
  Missed_place missed;
  for_each_launched(rockets, pa_rockets_number, [&](Rocket& rocket) {
    // Once struck, the rocket flies on in its explosion and strikes nothing more.
    if (rocket.return_hit() || missed.holds(rocket)) {
      return;
    }
    for (int j = 0; j < count; ++j) {
      if (!rocket.return_hit() && centres_within(rocket, enemies[j], strike_reach)) {
        enemies[j].modify_health(-rocket_damage);
        rocket.set_hit(true);
      }
    }
    if (!rocket.return_hit()) {
      missed.remember(rocket);
    }
  });
}

void bullet_hit_groups(Bullet* bullets, Enemy* const* groups, const int* counts, int group_count) {
  // What a bullet strikes depends on its own place and the enemies' places alone, and no strike
  // moves an enemy; the energies only add up, whatever the order. So each bullet goes through
  // the groups one after another, as the passes of bullet_hit over the groups would take it, and
  // a bullet waiting where one before it struck nothing in any group is passed over once for all
  // of them instead of once in every group.
  Missed_place missed;
  for_each_launched(bullets, pa_bullets_number, [&](Bullet& bullet) {
    if (missed.holds(bullet)) {
      return;
    }
    bool struck = false;
    for (int g = 0; g < group_count; ++g) {
      Enemy* enemies = groups[g];
      for (int j = 0; j < counts[g]; ++j) {
        if (centres_within(bullet, enemies[j], strike_reach)) {
          enemies[j].modify_health(-bullet_damage);
          // Parked at once, far from every enemy, so that it strikes one only.
          bullet.set_position(struck_bullet_place.x, struck_bullet_place.y);
          struck = true;
        }
      }
    }
    if (!struck) {
      missed.remember(bullet);
    }
  });
}

void bullet_hit(Bullet* bullets, Enemy* enemies, int count) {
  // One group is the pass over all of them with one.
  Enemy* const groups[] = {enemies};
  bullet_hit_groups(bullets, groups, &count, 1);
}

void blast_hit(Sonic_blast* blasts, Enemy* enemies, int count) {
  // Spent blasts wait together at one row, and the enemies keep their places while a group is
  // tested: a blast at the row of the one before strikes the same enemies, found once.
  static std::vector<int> struck;
  bool row_known = false;
  int32_t row = 0;
  for_each_launched(blasts, pa_blasts_number, [&](const Sonic_blast& blast) {
    if (!row_known || blast.return_y() != row) {
      row_known = true;
      row = blast.return_y();
      struck.clear();
      for (int j = 0; j < count; ++j) {
        // Whatever the column; the wave sweeps on and strikes again next tick if still in reach.
        if (distance(row, enemies[j].return_y_center()) <= blast_strike_rows) {
          struck.push_back(j);
        }
      }
    }
    for (const int j : struck) {
      enemies[j].modify_health(-blast_damage);
    }
  });
}
