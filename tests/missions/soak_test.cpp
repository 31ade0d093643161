// Whole missions flown with random keys, random pauses and random answers, each then played back
// from its replay. Under AddressSanitizer and UndefinedBehaviorSanitizer (the second build of the
// test command) this is the soak test: no crash, no finding, no leak, and every replay matches.
// The suite flies 20; for 200:
//
//   VELMO_SOAK_FLIGHTS=200 build/sanitize/tests/velmo_tests --gtest_filter='*Soak*'

#include <allegro.h>

#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "base/game_state.h"
#include "base/random.h"
#include "missions/level_1.h"
#include "missions/level_2.h"
#include "program/replay_command.h"
#include "replay/recorder.h"
#include "replay/replay_player.h"
#include "support/flight_test.h"

namespace fs = std::filesystem;

namespace {

int soak_flights() {
  const char* wanted = std::getenv("VELMO_SOAK_FLIGHTS");
  const int flights = wanted != nullptr ? std::atoi(wanted) : 0;
  return flights > 0 ? flights : 20;
}

const int flight_keys[] = {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_A, KEY_S, KEY_D};

class Soak_test : public Flight_test, public ::testing::WithParamInterface<int> {};

TEST_P(Soak_test, RandomFlightEndsCleanlyAndPlaysBackFromItsReplay) {
  std::mt19937 chance(static_cast<unsigned>(GetParam()));
  auto below = [&chance](int n) { return static_cast<int>(chance() % static_cast<unsigned>(n)); };
  const bool isles = below(2) == 1;
  // Now and then a difficulty that only a damaged profile brings.
  const int32_t difficulties[] = {1, 2, 3, 1, 2, 3, 0, 9};
  difficulty = difficulties[below(8)];
  delay = 5 + 5 * below(10);
  restart_random();
  for (int draws = below(200); draws > 0; --draws) {
    game_rand();
  }

  // Each tick, for the next: now and then other keys, now and then a pause with its answer
  // already held (mostly N, so that the flight goes on); the screens of the end get ENTER.
  int keep_for = 0;
  on_tick = [&](const Battle&) {
    key[KEY_ESC] = key[KEY_Y] = key[KEY_N] = 0;
    key[KEY_ENTER] = 1;
    if (--keep_for <= 0) {
      keep_for = 1 + below(40);
      for (int k : flight_keys) {
        key[k] = below(3) == 0 ? 1 : 0;
      }
    }
    if (below(400) == 0) {
      key[KEY_ESC] = 1;
      key[below(10) == 0 ? KEY_Y : KEY_N] = 1;
    }
  };
  Player player;
  player.slot = 1;
  if (isles) {
    fly_recorded(2, start_level_2, player, ptr);
  } else {
    fly_recorded(1, start_level_1, player, ptr);
  }
  on_tick = nullptr;
  release_all_keys();

  ASSERT_TRUE(log.ended);
  EXPECT_EQ(stop, 0);
  EXPECT_EQ(buf, nullptr);
  std::string replay;
  for (const auto& entry : fs::directory_iterator(fs::path(folder.path()) / replays_folder)) {
    replay = entry.path().string();
  }
  ASSERT_FALSE(replay.empty());
  set_input_clock(nullptr);
  Replay_options options;
  options.headless = true;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  const int status = play_replay(replay, options);
  const std::string told =
      testing::internal::GetCapturedStdout() + testing::internal::GetCapturedStderr();
  set_input_clock(&keys);
  EXPECT_EQ(status, 0) << told;
}

INSTANTIATE_TEST_SUITE_P(Flights, Soak_test, ::testing::Range(0, soak_flights()));

}  // namespace
