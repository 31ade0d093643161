/*
 * Holds the fighter, munitions, enemy groups and rocket pools of a mission, and lends out bare
 * pointers to them. The set-up methods size each array before passing it to the function that
 * prepares its elements. The battle method comes after them all, because it records addresses and
 * sizes as they stand at that moment.
 */
#include "missions/mission_forces.h"

#include "base/game_state.h"
#include "battle/enemy_rockets.h"
#include "battle/player_weapons.h"

void Mission_forces::arm_munitions(BITMAP* rocket, BITMAP* bullet) {
  // The sizes are read from the global counts at this call, so a later change to those would no
  // longer match the arrays.
  rockets_.resize(static_cast<size_t>(pa_rockets_number));
  bullets_.resize(static_cast<size_t>(pa_bullets_number));
  blasts_.resize(static_cast<size_t>(pa_blasts_number));
  set_pa_rockets(rockets_.data(), rocket);
  set_pa_bullets(bullets_.data(), bullet);
  set_pa_blasts(blasts_.data());
}

void Mission_forces::create_fighter(int x, int y, BITMAP* picture) {
  fighter_ = std::make_unique<Fighter>(x, y);
  fighter_->set_picture(picture);
}

void Mission_forces::create_groups(const Group_row* rows, int count, BITMAP* const* table) {
  for (int g = 0; g < count; ++g) {
    const Group_row& row = rows[g];
    // Groups are appended, so row g becomes group g only when this is called once, on an empty
    // list.
    groups_.emplace_back(static_cast<size_t>(row.count));
    set_enemy_fighters(groups_.back().data(), table[row.picture], row.count, row.health);
  }
}

void Mission_forces::arm_pools(const Pool_row* rows, int count, BITMAP* const* table) {
  for (int p = 0; p < count; ++p) {
    const Pool_row& row = rows[p];
    pools_.emplace_back(static_cast<size_t>(row.count));
    set_enemy_rockets(pools_.back().data(), table[row.picture], row.count);
    // Grows in step with pools_, so that entry p describes pool p when the battle is put together.
    pool_groups_.push_back(row.group);
    pool_retries_.push_back(row.retries);
  }
}

std::vector<Enemy*> Mission_forces::group_arrays() {
  std::vector<Enemy*> arrays;
  for (std::vector<Enemy>& group : groups_) {
    arrays.push_back(group.data());
  }
  return arrays;
}

Battle Mission_forces::battle(const Enemy_flight* flights, int flight_count, int period) {
  Battle battle;
  // Null unless create_fighter has run. This object must outlive the returned battle.
  battle.fighter = fighter_.get();
  battle.rockets = rockets_.data();
  battle.bullets = bullets_.data();
  battle.blasts = blasts_.data();
  for (std::vector<Enemy>& group : groups_) {
    battle.groups.push_back({group.data(), static_cast<int>(group.size())});
  }
  for (size_t p = 0; p < pools_.size(); ++p) {
    // Each pool keeps its own step counter and shooter, both 0 at the start.
    battle.pools.push_back({pools_[p].data(), static_cast<int>(pools_[p].size()), pool_groups_[p],
                            pool_retries_[p], 0, 0});
  }
  // Copied, unlike the forces, so the caller's table need not outlive the call.
  battle.flights.assign(flights, flights + flight_count);
  battle.period = period;
  return battle;
}
