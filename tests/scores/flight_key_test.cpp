/*
 * Checks which parts of a replay decide its key. The test takes the key of one committed replay,
 * changes one thing at a time in a copy, and compares the new key with the first. Claims such as
 * scores must leave the key alone, while keys pressed, events, mission, difficulty and random
 * draws must change it.
 */
#include <gtest/gtest.h>

#include "scores/committed_replays.h"
#include "scores/store/flight_key.h"

namespace {

// The same flight is the same key whatever else its file claims; any change to what is flown
// is another key.
TEST(Flight_key, TheSameFlightUnderAnyClaimAndNoOtherHasItsKey) {
  const Replay flight = committed_replay("base_completed.vrp");
  // The cases index runs 0 to 2 and event 0, so a shorter replay has to stop the test here.
  ASSERT_GE(flight.runs.size(), 3u);
  ASSERT_FALSE(flight.events.empty());
  const std::string key = flight_key(flight);
  EXPECT_EQ(key.size(), 64u);
  EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
  EXPECT_NE(key, flight_key(committed_replay("isles_completed_medal.vrp")));

  const struct {
    const char* what;
    void (*change)(Replay&);
    bool same;
  } cases[] = {
      {"a forged score", [](Replay& r) { r.outcome.score += 1000; }, true},
      {"forged check values", [](Replay& r) { r.checks[0].points += 3; }, true},
      {"another game speed", [](Replay& r) { r.game_speed = 10; }, true},
      {"other profile scores", [](Replay& r) { r.scores[0] = 99999; }, true},
      {"a run split in two",
       [](Replay& r) {
         Key_run& run = r.runs[1];
         ASSERT_GE(run.ticks, 2u);
         const Key_run half{run.ticks / 2, run.keys};
         run.ticks -= half.ticks;
         // A run of 7 ticks becomes 3 and 4 with the same keys. The ticks are taken off first,
         // because insert invalidates the reference run.
         r.runs.insert(r.runs.begin() + 1, half);
       },
       true},
      {"another key in a run", [](Replay& r) { r.runs[1].keys ^= replay_gun; }, false},
      {"a run a tick longer",
       [](Replay& r) {
         r.runs[1].ticks += 1;
         // The total length stays the same, so only the moved boundary can change the key.
         r.runs[2].ticks -= 1;
       },
       false},
      {"an event a tick later", [](Replay& r) { r.events[0].tick += 1; }, false},
      {"another event", [](Replay& r) { r.events[0].kind = Replay_event_kind::answered_no; },
       false},
      {"another difficulty", [](Replay& r) { r.difficulty = 3; }, false},
      {"another mission", [](Replay& r) { r.mission = 2; }, false},
      {"one more random draw", [](Replay& r) { r.random_draws += 1; }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Replay changed = flight;
    c.change(changed);
    EXPECT_EQ(flight_key(changed) == key, c.same);
  }
}

}  // namespace
