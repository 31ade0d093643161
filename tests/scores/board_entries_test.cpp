/*
 * Checks enter_flight, which takes the entries a player already has and one new flight, and
 * returns the entries to write and, as fresh, those on boards where the player had none. A board
 * is a mission and a difficulty: mission 0 holds the totals of both missions, difficulty 0 the
 * best at whatever difficulty was flown. Results are compared as short strings in order, so the
 * order of writing is checked too.
 */
#include "scores/store/board_entries.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A flight of mission `mission` at `difficulty`, as an entry of its mission's board there.
Board_entry flight(int mission, int difficulty, int score, int64_t when_us, int64_t id) {
  Board_entry entry;
  entry.mission = mission;
  entry.difficulty = difficulty;
  entry.score = score;
  entry.when_us = when_us;
  entry.flight = id;
  entry.flight_difficulty = difficulty;
  entry.game_speed = 7;
  return entry;
}

// Only the board changes: flight_difficulty keeps the difficulty flown, so a copy on the board of
// difficulty 0 still tells it.
Board_entry on_board(Board_entry entry, int difficulty) {
  entry.difficulty = difficulty;
  return entry;
}

// "mission/difficulty score flight" of each entry, in order.
std::vector<std::string> shown(const std::vector<Board_entry>& entries) {
  std::vector<std::string> shown;
  for (const Board_entry& e : entries) {
    shown.push_back(std::to_string(e.mission) + "/" + std::to_string(e.difficulty) + " " +
                    std::to_string(e.score) + " " + std::to_string(e.flight));
  }
  return shown;
}

TEST(Board_entries_test, WhatAFlightChangesDependsOnWhatThePlayerHas) {
  const Board_entry held = flight(1, 2, 3000, 100, 5);
  std::vector<Board_entry> with_totals = {on_board(held, 0), held};
  Board_entry totals_0 = on_board(held, 0), totals_2 = held;
  totals_0.mission = totals_2.mission = 0;
  totals_0.mission_1_flight = totals_2.mission_1_flight = 5;
  with_totals.push_back(totals_0);
  with_totals.push_back(totals_2);

  // Equal scores are settled by when_us, not by the order of entering: 50 beats the held 100,
  // while 200 writes nothing. The 10 points at difficulty 1 stay off difficulty 0, where 3000 is
  // better.
  const struct Case {
    const char* what;
    Board_entry flight;
    std::vector<std::string> written;
    // For the other mission this is 2: the boards 2/0 and 2/2 are new to the player, while 0/0 and
    // 0/2 only rise from 3000 to 3500.
    size_t fresh;
  } cases[] = {
      {"a worse flight", flight(1, 2, 2999, 200, 9), {}, 0},
      {"the same score, sent later", flight(1, 2, 3000, 200, 9), {}, 0},
      {"the same score, sent earlier and verified later",
       flight(1, 2, 3000, 50, 9),
       {"1/0 3000 9", "0/0 3000 9", "1/2 3000 9", "0/2 3000 9"},
       0},
      {"a better one",
       flight(1, 2, 3001, 200, 9),
       {"1/0 3001 9", "0/0 3001 9", "1/2 3001 9", "0/2 3001 9"},
       0},
      {"a worse one at a difficulty without an entry",
       flight(1, 1, 10, 200, 9),
       {"1/1 10 9", "0/1 10 9"},
       2},
      {"the other mission",
       flight(2, 2, 500, 200, 9),
       {"2/0 500 9", "0/0 3500 9", "2/2 500 9", "0/2 3500 9"},
       2},
  };
  for (const Case& c : cases) {
    const Board_change change = enter_flight(with_totals, c.flight);
    EXPECT_EQ(shown(change.written), c.written) << c.what;
    EXPECT_EQ(change.fresh.size(), c.fresh) << c.what;
  }
}

TEST(Board_entries_test, TheTotalsNameEachMissionsFlightAndTheNewerOne) {
  // No totals are held here, so 7000 has to come from adding the mission entries, 3000 and 4000.
  const std::vector<Board_entry> entries = {on_board(flight(1, 3, 3000, 900, 30), 0),
                                            flight(1, 3, 3000, 900, 30)};
  // Sent before the mission 1 flight, verified after it.
  const Board_change change = enter_flight(entries, flight(2, 1, 4000, 100, 12));
  // Fatal on a mismatch, since written[1] is read next.
  ASSERT_EQ(shown(change.written),
            (std::vector<std::string>{"2/0 4000 12", "0/0 7000 30", "2/1 4000 12", "0/1 4000 12"}));
  const Board_entry& totals = change.written[1];
  EXPECT_EQ(totals.mission_1_flight, 30);
  EXPECT_EQ(totals.mission_2_flight, 12);
  EXPECT_EQ(totals.when_us, 900) << "the newer flight's";
  EXPECT_EQ(totals.flight_difficulty, 3);
  EXPECT_EQ(shown(change.fresh), shown(change.written)) << "the player's first totals";
}

}  // namespace
