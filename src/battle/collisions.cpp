#include "battle/collisions.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "base/game_state.h"
#include "battle/enemy.h"
#include "battle/fighter.h"
#include "battle/munition_arrays.h"
#include "battle/munitions.h"
#include "battle/rules.h"

// The rule: every launched rocket and bullet of the player is tested against every launched
// enemy rocket of the pool, in index order. At the first one it meets, the enemy rocket is struck
// and the munition is parked at the meeting place; from there it goes on being tested against the
// rest of the pool, and meets whatever waits at that place too (rockets whose explosion parked
// them there). Every launched sonic blast strikes every launched enemy rocket in its band.
//
// Late in a mission that is hundreds of thousands of tests a tick, most of them between objects
// parked in heaps at a few places. So the pool's launched rockets are sorted once by their
// centre, a heap at one place becomes one entry, and each munition looks only at the entries
// within its reach. What is struck and what is parked is exactly what the double loop decides:
// the only effects are struck flags, which are only ever set, and the munitions' own positions.

namespace {

// A launched enemy rocket's centre, and its index in the pool.
struct Placed {
  int32_t row;
  int32_t column;
  int index;
};

inline bool by_place_then_index(const Placed& a, const Placed& b) {
  if (a.row != b.row) {
    return a.row < b.row;
  }
  if (a.column != b.column) {
    return a.column < b.column;
  }
  return a.index < b.index;
}

// Sorts a list that was sorted in the last tick: from one tick to the next the rockets fall
// together, and most wait in heaps, so few of them change their places in the order. The index
// breaks every tie, so the order is the one any sort gives.
void sort_again(std::vector<Placed>& placed) {
  for (size_t k = 1; k < placed.size(); ++k) {
    if (!by_place_then_index(placed[k], placed[k - 1])) {
      continue;
    }
    const Placed moving = placed[k];
    size_t j = k;
    do {
      placed[j] = placed[j - 1];
      --j;
    } while (j > 0 && by_place_then_index(moving, placed[j - 1]));
    placed[j] = moving;
  }
}

// The launched rockets of one pool as they stand in this tick.
class Pool_map {
 public:
  const Rocket* rockets() const { return rockets_; }

  void build(const Rocket* rockets, int count) {
    if (rockets != rockets_ || static_cast<size_t>(count) != listed_.size()) {
      rockets_ = rockets;
      all_.clear();
      listed_.assign(static_cast<size_t>(count), 0);
    }
    // The rockets launched since the last tick join the list; any that is no longer launched
    // (the pool armed again) leaves it.
    bool gone = false;
    for (int i = 0; i < count; ++i) {
      const char launched = rockets[i].return_status() == 1 ? 1 : 0;
      if (launched != listed_[static_cast<size_t>(i)]) {
        listed_[static_cast<size_t>(i)] = launched;
        if (launched != 0) {
          all_.push_back({0, 0, i});
        } else {
          gone = true;
        }
      }
    }
    if (gone) {
      all_.erase(std::remove_if(
                     all_.begin(), all_.end(),
                     [&](const Placed& p) { return listed_[static_cast<size_t>(p.index)] == 0; }),
                 all_.end());
    }
    for (Placed& placed : all_) {
      placed.row = rockets[placed.index].return_y_center();
      placed.column = rockets[placed.index].return_x_center();
    }
    sort_again(all_);
    // One entry for each place, carrying the lowest index found there.
    places_.clear();
    for (const Placed& placed : all_) {
      if (places_.empty() || places_.back().row != placed.row ||
          places_.back().column != placed.column) {
        places_.push_back(placed);
      }
    }
  }

  bool empty() const { return all_.empty(); }

  // The lowest index of a rocket whose centre is within `reach` of (column, row), or -1.
  int first_within(int32_t column, int32_t row, Reach reach) const {
    int first = -1;
    for (auto p = rows_from(places_, row - reach.rows); p != places_.end(); ++p) {
      if (p->row > row + reach.rows) {
        break;
      }
      if (distance(p->column, column) <= reach.columns && (first < 0 || p->index < first)) {
        first = p->index;
      }
    }
    return first;
  }

  // The indices, in ascending order, of every rocket within `reach` of (column, row).
  void all_within(int32_t column, int32_t row, Reach reach, std::vector<int>& indices) const {
    indices.clear();
    for (auto p = rows_from(all_, row - reach.rows); p != all_.end(); ++p) {
      if (p->row > row + reach.rows) {
        break;
      }
      if (distance(p->column, column) <= reach.columns) {
        indices.push_back(p->index);
      }
    }
    std::sort(indices.begin(), indices.end());
  }

  // Calls `action` with the index of every rocket whose centre row is within `rows` of `row`.
  template <typename Action>
  void each_in_band(int32_t row, int32_t rows, Action action) const {
    for (auto p = rows_from(all_, row - rows); p != all_.end() && p->row <= row + rows; ++p) {
      action(p->index);
    }
  }

 private:
  static std::vector<Placed>::const_iterator rows_from(const std::vector<Placed>& sorted,
                                                       int32_t row) {
    return std::lower_bound(sorted.begin(), sorted.end(), row,
                            [](const Placed& p, int32_t r) { return p.row < r; });
  }

  const Rocket* rockets_ = nullptr;
  // Whether each rocket of the pool is in all_.
  std::vector<char> listed_;
  std::vector<Placed> all_;  // sorted by place, then index
  std::vector<Placed> places_;
};

// The map of the pool at `rockets`, as it was left in the last tick: one for each pool of a
// mission (three at most); a pool not seen before takes the four in turn.
Pool_map& map_of(const Rocket* rockets) {
  static Pool_map maps[4];
  static int next = 0;
  for (Pool_map& map : maps) {
    if (map.rockets() == rockets) {
      return map;
    }
  }
  Pool_map& map = maps[next];
  next = (next + 1) % 4;
  return map;
}

// Places where a munition met no enemy rocket in this tick. The pool's rockets keep their places
// while the player's munitions are tested (only their struck flags change), so another munition
// at such a place meets nothing either: late in a mission most of them wait in a few heaps, and
// each heap is looked up once instead of once for every munition in it.
class Missed_places {
 public:
  bool hold(int32_t column, int32_t row) const {
    for (int k = 0; k < known_; ++k) {
      if (places_[k].column == column && places_[k].row == row) {
        return true;
      }
    }
    return false;
  }
  void add(int32_t column, int32_t row) {
    places_[next_] = {column, row};
    next_ = (next_ + 1) % size;
    known_ = known_ < size ? known_ + 1 : size;
  }

 private:
  struct Place {
    int32_t column;
    int32_t row;
  };
  static constexpr int size = 4;
  Place places_[size] = {};
  int known_ = 0;
  int next_ = 0;
};

// Every launched rocket or bullet of the player against the pool.
template <typename Munition>
void meet_enemy_rockets(Munition* munitions, int munition_count, const Pool_map& pool,
                        Rocket* enemy_rockets, Missed_places& missed) {
  // What a munition meets once it is parked; kept between calls, like the map.
  static std::vector<int> waiting;
  bool waiting_known = false;
  // Every waiting rocket above this index has been struck already.
  int struck_above = INT_MAX;
  for_each_launched(munitions, munition_count, [&](Munition& munition) {
    const int32_t column = munition.return_x_center();
    const int32_t row = munition.return_y_center();
    if (missed.hold(column, row)) {
      return;
    }
    const int met = pool.first_within(column, row, meeting_reach);
    if (met < 0) {
      missed.add(column, row);
      return;
    }
    enemy_rockets[met].set_hit(true);
    munition.set_position(met_munition_place.x, met_munition_place.y);
    if (!waiting_known) {
      pool.all_within(munition.return_x_center(), munition.return_y_center(), meeting_reach,
                      waiting);
      waiting_known = true;
    }
    // From the meeting place it goes on through the rockets after the one it met.
    if (met < struck_above) {
      for (auto w = std::upper_bound(waiting.begin(), waiting.end(), met);
           w != waiting.end() && *w <= struck_above; ++w) {
        enemy_rockets[*w].set_hit(true);
      }
      struck_above = met;
    }
  });
}

}  // namespace

void weapon_collisions(Rocket* player_rockets, Rocket* enemy_rockets, Bullet* bullets,
                       Sonic_blast* blasts, int count) {
  // Kept from tick to tick, so that a mission in flight allocates nothing and each tick's order
  // starts from the last.
  Pool_map& pool = map_of(enemy_rockets);
  pool.build(enemy_rockets, count);
  if (pool.empty()) {
    return;
  }
  Missed_places missed;
  meet_enemy_rockets(player_rockets, pa_rockets_number, pool, enemy_rockets, missed);
  meet_enemy_rockets(bullets, pa_bullets_number, pool, enemy_rockets, missed);
  for_each_launched(blasts, pa_blasts_number, [&](const Sonic_blast& blast) {
    pool.each_in_band(blast.return_y(), blast_meeting_rows,
                      [&](int index) { enemy_rockets[index].set_hit(true); });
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
