/*
 * Works out which of a player's board entries a flight changes, without touching the store.
 * enter_flight tries the flight on two boards, every difficulty and its own, and after each gain
 * adds up the totals again from a working copy that already holds the new entry.
 */
#include "scores/store/board_entries.h"

#include <tuple>

namespace {

const Board_entry* find(const std::vector<Board_entry>& entries, int mission, int difficulty) {
  for (const Board_entry& entry : entries) {
    if (entry.mission == mission && entry.difficulty == difficulty) {
      return &entry;
    }
  }
  return nullptr;
}

void put(std::vector<Board_entry>& entries, const Board_entry& entry) {
  for (Board_entry& kept : entries) {
    if (kept.mission == entry.mission && kept.difficulty == entry.difficulty) {
      kept = entry;
      return;
    }
  }
  entries.push_back(entry);
}

// At equal times the higher flight number counts as later.
bool sent_later(const Board_entry& a, const Board_entry& b) {
  return std::tie(a.when_us, a.flight) > std::tie(b.when_us, b.flight);
}

// The sum of the player's best of each mission at `difficulty`, given as the newer flight.
Board_entry totals(const std::vector<Board_entry>& entries, int difficulty) {
  Board_entry sum;
  sum.difficulty = difficulty;
  const Board_entry* newer = nullptr;
  for (const int mission : {1, 2}) {
    const Board_entry* best = find(entries, mission, difficulty);
    if (best == nullptr) {
      continue;
    }
    sum.score += best->score;
    (mission == 1 ? sum.mission_1_flight : sum.mission_2_flight) = best->flight;
    if (newer == nullptr || sent_later(*best, *newer)) {
      newer = best;
    }
  }
  // newer is never null here: enter_flight puts an entry of mission 1 or 2 in before it asks for
  // totals. With 500 from flight 7 and 300 from the later flight 9, the sum is 800 under flight 9.
  sum.when_us = newer->when_us;
  sum.flight = newer->flight;
  sum.flight_difficulty = newer->flight_difficulty;
  sum.game_speed = newer->game_speed;
  return sum;
}

}  // namespace

bool ranks_above(const Board_entry& a, const Board_entry& b) {
  // The score is negated so that higher ones sort first, and widened because negating the lowest
  // int would overflow. Equal entries do not rank above each other, so entering a flight twice
  // changes nothing.
  return std::make_tuple(-static_cast<int64_t>(a.score), a.when_us, a.flight) <
         std::make_tuple(-static_cast<int64_t>(b.score), b.when_us, b.flight);
}

Board_change enter_flight(const std::vector<Board_entry>& entries, const Board_entry& flight) {
  Board_change change;
  std::vector<Board_entry> now = entries;
  for (const int difficulty : {0, flight.flight_difficulty}) {
    Board_entry entry = flight;
    entry.difficulty = difficulty;
    entry.mission_1_flight = entry.mission_2_flight = 0;
    const Board_entry* kept = find(now, flight.mission, difficulty);
    if (kept != nullptr && !ranks_above(entry, *kept)) {
      // Skips this board only: 600 can miss an overall best of 900 and still beat 500 at its own
      // difficulty.
      continue;
    }
    if (kept == nullptr) {
      change.fresh.push_back(entry);
    }
    put(now, entry);
    change.written.push_back(entry);
    Board_entry sum = totals(now, difficulty);
    // Asked before put(), after which the totals would always be found.
    if (find(now, 0, difficulty) == nullptr) {
      change.fresh.push_back(sum);
    }
    put(now, sum);
    change.written.push_back(sum);
  }
  return change;
}
