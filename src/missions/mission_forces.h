#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "battle/enemy.h"
#include "battle/fighter.h"
#include "battle/munitions.h"
#include "missions/battle_tick.h"

struct BITMAP;

// The battle objects a mission owns from its set-up to its end: the fighter, the player's
// munitions, the enemy groups and the rocket pools they fire from. Each mission builds them from
// its own tables, in its own order; the pictures are numbered slots of the mission's table.

// One enemy group: how many, the slot of its picture, and their energy.
struct Group_row {
  int count;
  int picture;
  int32_t health;
};

// One firing group's pool: its length (the group's whole supply), the slot of its picture, the
// group that fires from it (index into the group table), and how often a shooter is drawn again
// while out of view.
struct Pool_row {
  int count;
  int picture;
  int group;
  int retries;
};

class Mission_forces {
 public:
  // The player's arrays, as long as the globals pa_rockets_number, pa_bullets_number and
  // pa_blasts_number say.
  void arm_munitions(BITMAP* rocket, BITMAP* bullet);
  void create_fighter(int x, int y, BITMAP* picture);
  // Draws the random numbers of each enemy, group after group, in index order.
  void create_groups(const Group_row* rows, int count, BITMAP* const* table);
  void arm_pools(const Pool_row* rows, int count, BITMAP* const* table);

  // The battle the tick walks, with the enemies' flights and rate of fire.
  Battle battle(const Enemy_flight* flights, int flight_count, int period);

  Fighter* fighter() { return fighter_.get(); }
  Rocket* rockets() { return rockets_.data(); }
  Bullet* bullets() { return bullets_.data(); }
  Sonic_blast* blasts() { return blasts_.data(); }
  Enemy* group(int g) { return groups_[static_cast<size_t>(g)].data(); }
  int group_count(int g) const { return static_cast<int>(groups_[static_cast<size_t>(g)].size()); }
  Rocket* pool(int p) { return pools_[static_cast<size_t>(p)].data(); }
  int pool_count(int p) const { return static_cast<int>(pools_[static_cast<size_t>(p)].size()); }
  // The arrays of every group, for placing them.
  std::vector<Enemy*> group_arrays();

 private:
  std::unique_ptr<Fighter> fighter_;
  std::vector<Rocket> rockets_;
  std::vector<Bullet> bullets_;
  std::vector<Sonic_blast> blasts_;
  std::vector<std::vector<Enemy>> groups_;
  std::vector<std::vector<Rocket>> pools_;
  std::vector<int> pool_groups_;
  std::vector<int> pool_retries_;
};
