#pragma once

#include <cstdint>
#include <vector>

// What a verified completed flight changes on the boards of its player, worked out from the
// entries that player already has: the store reads them, and writes what this gives back.

// A player's entry on one board of one rules edition.
struct Board_entry {
  int mission = 0;     // 1, 2, or 0 for the totals
  int difficulty = 0;  // 1 to 3, or 0 for every difficulty
  int score = 0;
  int64_t when_us = 0;  // when the flight was sent (the totals: the newer flight)
  int64_t flight = 0;   // the flight (the totals: the newer one)
  int flight_difficulty = 0;
  int game_speed = 0;
  // The totals: the flight of each mission, 0 for a mission without one.
  int64_t mission_1_flight = 0;
  int64_t mission_2_flight = 0;
};

struct Board_change {
  std::vector<Board_entry> written;  // entries new or better than before
  std::vector<Board_entry> fresh;    // those of them on a board the player was not on
};

// Whether `a` ranks above `b` on a board: a higher score, or the same score sent first.
bool ranks_above(const Board_entry& a, const Board_entry& b);

// `flight` is the flight as an entry of its mission (mission, difficulty and flight_difficulty
// its own); `entries` the player's entries at every difficulty (0) and at the flight's.
Board_change enter_flight(const std::vector<Board_entry>& entries, const Board_entry& flight);
