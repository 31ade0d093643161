// Flights flown with the pad, with keys of the player's choosing and with a window that loses the
// focus: all of them become the keys the battle has always read.

#include <allegro.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/game_state.h"
#include "base/random.h"
#include "missions/level_1.h"
#include "missions/level_2.h"
#include "platform/files/files.h"
#include "platform/input/controls.h"
#include "platform/input/pad.h"
#include "platform/seam.h"
#include "program/replay_command.h"
#include "replay/recorder.h"
#include "replay/replay_file.h"
#include "support/flight_test.h"
#include "support/virtual_pad.h"

namespace {

enum class Device { keys, scripted_pad, sdl_pad };

// A whole mission flown by the test pilot, at the keyboard, at a scripted pad or at a pad plugged
// in through SDL, with one pause answered N. Returns the replay's bytes.
std::string fly_whole_mission(int mission, Device device) {
  std::unique_ptr<Virtual_pad> sdl_pad;
  Piloted_flight flight;
  Virtual_keyboard& keys = flight.keys;
  keys.wait_until(3000);
  const bool with_pad = device != Device::keys;
  if (with_pad) {
    keys.pad_press(default_pause_button, 50).wait(500).pad_press(default_pause_button, 100);
  } else {
    keys.press(KEY_ESC, 50).wait(500).press(KEY_N, 100);
  }
  if (device == Device::sdl_pad) {
    start_pads();
    sdl_pad = std::make_unique<Virtual_pad>();
    keys.read_pads_through_sdl(true);
  }
  keys.on_poll = [&keys, &sdl_pad, with_pad] {
    if (!with_pad) {
      key[KEY_ENTER] = 1;  // closes the score and medal panels
      return;
    }
    // The pilot's keys, moved onto the stick and the buttons. SDL's pad steers left and up with
    // its d-pad and right and down with its stick, so that both fly.
    Pad_state& pad = keys.pad();
    const bool d_pad = sdl_pad != nullptr;
    pad.stick_x = key[KEY_LEFT] && !d_pad ? -128 : key[KEY_RIGHT] ? 128 : 0;
    pad.stick_y = key[KEY_UP] && !d_pad ? -128 : key[KEY_DOWN] ? 128 : 0;
    pad.buttons[pad_a] = key[KEY_A] != 0;
    pad.buttons[pad_b] = key[KEY_S] != 0;
    pad.buttons[pad_x] = key[KEY_D] != 0;
    // A face button that keeps going down and up closes the panels.
    pad.buttons[pad_y] = !pad.buttons[pad_y];
    if (d_pad) {
      sdl_pad->show(pad).hold("dpleft", key[KEY_LEFT] != 0).hold("dpup", key[KEY_UP] != 0);
    }
    for (int k : {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_A, KEY_S, KEY_D}) {
      key[k] = 0;
    }
  };
  std::string bytes;
  flight.fly([&](Player& player) {
    Flight_recorder recorder(mission, player);
    if (mission == 1) {
      start_level_1(player, ptr);
    } else {
      start_level_2(player, ptr);
    }
    bytes = encode_replay(recorder.replay());
  });
  sdl_pad.reset();
  stop_pads();
  return bytes;
}

class Pad_flight_test : public ::testing::TestWithParam<int> {};

TEST_P(Pad_flight_test, APadFliesTheVeryFlightTheKeysFly) {
  const std::string by_keys = fly_whole_mission(GetParam(), Device::keys);
  for (const Device device : {Device::scripted_pad, Device::sdl_pad}) {
    SCOPED_TRACE(device == Device::sdl_pad ? "a pad through SDL, d-pad included" : "scripted");
    const std::string by_pad = fly_whole_mission(GetParam(), device);
    Replay flown;
    std::string why;
    ASSERT_TRUE(decode_replay(by_pad, flown, why)) << why;
    EXPECT_EQ(flown.outcome.end, Replay_end::completed);
    ASSERT_EQ(flown.events.size(), GetParam() == 1 ? 2u : 3u) << "the pause, and the end panels";
    EXPECT_EQ(flown.events[0].kind, Replay_event_kind::answered_no);
    EXPECT_TRUE(by_keys == by_pad) << "byte for byte";
  }
}

INSTANTIATE_TEST_SUITE_P(BothMissions, Pad_flight_test, ::testing::Values(1, 2));

class Devices_test : public Flight_test {
 protected:
  Devices_test() { restart_random(); }
  ~Devices_test() override { set_bindings(default_bindings()); }
  Player player;
};

TEST_F(Devices_test, EachDeviceIsItsActionForExactlyTheTicksItIsHeld) {
  Bindings remapped = default_bindings();
  remapped.keys[action_rocket] = KEY_K;
  set_bindings(remapped);
  std::map<int, std::set<int>> read;
  keys.on_poll = [this] {
    const int tick = keys.ticks();
    Pad_state& pad = keys.pad();
    pad = Pad_state{};
    pad.buttons[pad_a] = tick >= 10 && tick < 20;
    pad.stick_x = tick >= 20 && tick < 30 ? -dead_zone : tick >= 30 && tick < 40 ? -100 : 0;
    key[KEY_K] = tick >= 40 && tick < 45;
    key[KEY_A] = tick >= 45 && tick < 50;
    key[KEY_S] = tick >= 50 && tick < 55;
    pad.buttons[pad_b] = tick >= 52 && tick < 57;
    if (tick == 60) {
      keys.wait_until(keys.now()).press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
    }
  };
  on_tick = [&read, this](const Battle&) { read[log.ticks] = battle_keys_of_the_tick(); };
  start_level_1(player, ptr);
  const std::set<int> none;
  for (int tick = 1; tick <= 60; ++tick) {
    SCOPED_TRACE(tick);
    std::set<int> expected;
    if ((tick >= 10 && tick < 20) || (tick >= 40 && tick < 45)) {
      expected.insert(KEY_A);  // button a, then K: the rocket
    }
    if (tick >= 30 && tick < 40) {
      expected.insert(KEY_LEFT);  // the stick beyond its dead zone, not within it
    }
    if (tick >= 50 && tick < 57) {
      expected.insert(KEY_S);  // S, then S and button b together, then button b
    }
    // A, no longer the rocket's key, flies nothing.
    EXPECT_EQ(read[tick], expected);
  }
}

TEST_F(Devices_test, FlightFlownWithKeysOfThePlayersChoosingPlaysBackWithTheDefaults) {
  Bindings remapped = default_bindings();
  remapped.keys[action_rocket] = KEY_K;
  remapped.keys[action_left] = KEY_J;
  remapped.keys[action_gun] = KEY_A;
  set_bindings(remapped);
  keys.wait_until(500).press_together({KEY_K, KEY_J, KEY_A}, 1500);
  keys.wait_until(4000).press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
  fly_recorded(1, start_level_1, player, ptr);
  std::string path;
  for (const std::string& name : regular_files_in(replays_folder)) {
    path = std::string(replays_folder) + "/" + name;
  }
  Replay recorded;
  std::string why;
  ASSERT_TRUE(read_replay_file(path, recorded, why)) << why;
  uint8_t keys_seen = 0;
  for (const Key_run& run : recorded.runs) {
    keys_seen |= run.keys;
  }
  EXPECT_EQ(keys_seen & (replay_rocket | replay_gun | replay_left),
            replay_rocket | replay_gun | replay_left);

  set_bindings(default_bindings());
  set_input_clock(nullptr);
  Replay_options options;
  options.headless = true;
  testing::internal::CaptureStdout();
  EXPECT_EQ(play_replay(path, options), 0);
  testing::internal::GetCapturedStdout();
  set_input_clock(&keys);
}

TEST_F(Devices_test, LosingTheFocusPausesTheNextTickAndNFliesOn) {
  std::vector<int> prompts;
  int ticks_at_focus_loss = -1;
  keys.wait_until(2000).lose_focus();
  keys.on_rest = [&](int ms) {
    if (ms == 300 && shows(250, 240, "PAUSED, QUIT? (Y/N)")) {
      prompts.push_back(log.ticks + 1);
    }
    if (ticks_at_focus_loss < 0 && keys.now() >= 2000) {
      ticks_at_focus_loss = log.ticks;
    }
  };
  keys.wait(600).press(KEY_N, 100);
  keys.wait_until(5000).press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
  start_level_1(player, ptr);
  ASSERT_EQ(prompts.size(), 2u) << "the focus, then the ESC";
  EXPECT_EQ(prompts[0], ticks_at_focus_loss + 1) << "in the tick after the focus was lost";
  EXPECT_GT(prompts[1], prompts[0] + 50) << "N flew on";
}

TEST_F(Devices_test, WhereTheFocusPauseIsOffOrNoFlightIsUpLosingTheFocusChangesNothing) {
  set_pause_on_focus_loss(false);
  keys.wait_until(2000).lose_focus();
  int prompts = 0;
  keys.on_rest = [&](int ms) { prompts += ms == 300 && shows(250, 240, "PAUSED, QUIT?") ? 1 : 0; };
  keys.wait_until(4000).press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
  start_level_1(player, ptr);
  set_pause_on_focus_loss(true);
  EXPECT_EQ(prompts, 1) << "only the ESC";

  // Lost at the menu, before the flight: the flight starts as always.
  Virtual_keyboard menu;
  menu.set_patience(60 * 1000);
  set_input_clock(&menu);
  prompts = 0;
  menu.on_rest = [&](int ms) { prompts += ms == 300 && shows(250, 240, "PAUSED, QUIT?") ? 1 : 0; };
  menu.wait(400).lose_focus().press(KEY_1, 300).wait_until(2000).press(KEY_3, 100).wait(300);
  menu.press(KEY_1, 100).wait_until(5000).press(KEY_ESC, 50).wait(500).press(KEY_Y, 100);
  menu.wait(1000).press(KEY_ESC, 100);
  EXPECT_EQ(run_game(), 0);
  EXPECT_EQ(prompts, 1) << "only the ESC";
  set_input_clock(&keys);
}

}  // namespace
