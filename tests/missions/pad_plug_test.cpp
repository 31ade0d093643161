// Pads plugged in and out while the game runs, through SDL's virtual joysticks: a pad plugged in
// at the menu flies, and one unplugged mid-flight pauses it and holds nothing.

#include <allegro.h>

#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <vector>

#include "base/game_state.h"
#include "base/random.h"
#include "missions/level_1.h"
#include "platform/input/pad.h"
#include "support/flight_test.h"
#include "support/virtual_pad.h"

namespace {

constexpr int64_t never = std::numeric_limits<int64_t>::max();

// The scripted pad of the virtual keyboard is shown on a pad plugged in through SDL on every pass
// and tick, and the game reads SDL's pads: the script flies through SDL.
class Pad_plug_test : public Flight_test {
 protected:
  Pad_plug_test() {
    restart_random();
    start_pads();
    keys.read_pads_through_sdl(true);
    const auto medal = keys.on_poll;
    keys.on_poll = [this, medal] {
      if (pad == nullptr && keys.now() >= plug_at_ms) {
        pad = std::make_unique<Virtual_pad>();
      }
      if (pad != nullptr && keys.now() >= unplug_at_ms) {
        pad->unplug();
      }
      if (pad != nullptr) {
        pad->show(keys.pad());
      }
      medal();
    };
    const auto score = keys.on_rest;
    keys.on_rest = [this, score](int ms) {
      if (ms == 300 && shows(250, 240, "PAUSED, QUIT? (Y/N)")) {
        prompts.push_back(log.ticks + 1);
      }
      score(ms);
    };
    on_tick = [this](const Battle&) { read[log.ticks] = battle_keys_of_the_tick(); };
  }
  ~Pad_plug_test() override {
    pad.reset();
    stop_pads();
  }

  // The ticks in which `key` was read down.
  std::set<int> ticks_with(int key) const {
    std::set<int> ticks;
    for (const auto& [tick, keys_read] : read) {
      if (keys_read.count(key) != 0) {
        ticks.insert(tick);
      }
    }
    return ticks;
  }

  int64_t plug_at_ms = 0;
  int64_t unplug_at_ms = never;
  std::unique_ptr<Virtual_pad> pad;
  std::vector<int> prompts;           // the ticks that showed the pause prompt
  std::map<int, std::set<int>> read;  // the battle's keys of each tick
  Player player;
};

TEST_F(Pad_plug_test, APadPluggedInAtTheMenuFliesTheNextFlight) {
  plug_at_ms = 500;
  // Profile 1, START GAME, THE BASE; the pad steers, pauses and abandons; ESC leaves the menu.
  keys.press(KEY_1, 300).wait_until(1000).press(KEY_3, 100).wait(200).press(KEY_1, 100);
  keys.wait_until(5000).pad_stick(-128, 0).wait(500).pad_stick(0, 0);
  keys.wait_until(6000).pad_press(pad_start, 100).wait(600).pad_press(pad_back, 100);
  keys.wait(1000).press(KEY_ESC, 100);
  EXPECT_EQ(run_game(), 0);
  ASSERT_TRUE(log.ended);
  EXPECT_EQ(log.end, Flight_end::abandoned) << "the back button answered Y";
  EXPECT_EQ(prompts.size(), 1u) << "the start button paused";
  EXPECT_GT(ticks_with(KEY_LEFT).size(), 10u) << "the stick steered";
}

TEST_F(Pad_plug_test, APadUnpluggedMidFlightPausesItAndHoldsNothingAfter) {
  int last_tick_plugged = 0;
  on_tick = [&](const Battle&) {
    read[log.ticks] = battle_keys_of_the_tick();
    if (last_tick_plugged == 0 && keys.now() >= 2000) {
      pad->unplug();
      last_tick_plugged = log.ticks;
    }
  };
  keys.wait_until(1000).pad_stick(-128, 0).pad_down(pad_b).pad_down(pad_righttrigger);
  keys.wait_until(3000).press(KEY_N, 100);
  keys.wait_until(5000).press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
  start_level_1(player, ptr);
  ASSERT_GT(last_tick_plugged, 0);
  const int paused = last_tick_plugged + 1;
  EXPECT_EQ(read[last_tick_plugged], (std::set<int>{KEY_LEFT, KEY_S})) << "held to the end";
  EXPECT_EQ(read[paused], std::set<int>{KEY_ESC}) << "let go at once, and paused";
  ASSERT_EQ(prompts.size(), 2u) << "the unplugged pad, then the ESC";
  EXPECT_EQ(prompts[0], paused);
  EXPECT_EQ(*ticks_with(KEY_LEFT).rbegin(), last_tick_plugged);
  EXPECT_EQ(*ticks_with(KEY_S).rbegin(), last_tick_plugged) << "no gun firing on";
}

TEST_F(Pad_plug_test, APadUnpluggedWhileTheFlightIsPausedLetsGoAndPausesNothingMore) {
  unplug_at_ms = 2500;
  keys.wait_until(1000).pad_stick(-128, 0).pad_down(pad_b);
  keys.wait_until(2000).press(KEY_ESC, 50);
  keys.wait_until(3000).press(KEY_N, 100);
  keys.wait_until(6000).press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
  start_level_1(player, ptr);
  ASSERT_EQ(prompts.size(), 2u) << "the two ESCs";
  EXPECT_GT(prompts[1], prompts[0] + 50) << "N flew on";
  EXPECT_EQ(*ticks_with(KEY_S).rbegin(), prompts[0]) << "nothing held after the prompt";
  EXPECT_EQ(*ticks_with(KEY_LEFT).rbegin(), prompts[0]);
}

}  // namespace
