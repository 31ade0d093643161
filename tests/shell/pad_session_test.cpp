// A whole game with a pad and no keyboard, through SDL's game controller API: a virtual pad
// plugged in through SDL's virtual joysticks shows the script's pad on every pass and tick, and
// the game reads the pads SDL has open, as it reads a real one.

#include <allegro.h>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "platform/input/pad.h"
#include "support/flight_test.h"
#include "support/look.h"
#include "support/virtual_pad.h"
#include "ui/text.h"

namespace {

class Pad_session_test : public Flight_test {
 public:
  // A button held for 100 ms, then 300 ms for the screen to act on it.
  Pad_session_test& tap(Pad_button button) {
    keys.pad_press(button, 100).wait(300);
    return *this;
  }
  // The d-pad, through the stick's numbers: the pad shows them on its stick.
  Pad_session_test& down() {
    keys.pad_stick(0, 128).wait(100).pad_stick(0, 0).wait(300);
    return *this;
  }
  Pad_session_test& up() {
    keys.pad_stick(0, -128).wait(100).pad_stick(0, 0).wait(300);
    return *this;
  }

 protected:
  Pad_session_test() {
    start_pads();
    pad = std::make_unique<Virtual_pad>();
    keys.read_pads_through_sdl(true);
    const auto medal = keys.on_poll;
    keys.on_poll = [this, medal] {
      pad->show(keys.pad());
      look.run_due(keys.now());
      medal();
    };
    const auto score = keys.on_rest;
    keys.on_rest = [this, score](int ms) {
      look.run_due(keys.now());
      score(ms);
    };
    on_tick = [this](const Battle&) {
      for (int k : battle_keys_of_the_tick()) {
        ++ticks_with[k];
      }
    };
  }
  ~Pad_session_test() override {
    pad.reset();
    stop_pads();
  }

  // Looks at the screen at fixed times, in order, from the passes and sleeps of the screens.
  struct Looks {
    std::multimap<int64_t, std::function<void()>> due;
    int run = 0;
    void run_due(int64_t now) {
      while (!due.empty() && due.begin()->first <= now) {
        const auto check = due.begin()->second;
        due.erase(due.begin());
        check();
        ++run;
      }
    }
  };

  std::unique_ptr<Virtual_pad> pad;
  Looks look;
  std::map<int, int> ticks_with;  // how many ticks read each of the battle's keys
};

TEST_F(Pad_session_test, FromTheProfileChoiceToTheGamesEndWithThePadAlone) {
  // The profile choice: profile 2.
  keys.wait_until(100);
  down().tap(pad_a);
  // 1. Set name: B, A, A taken back, C from A; start accepts.
  keys.wait_until(1500);
  tap(pad_a);
  up().tap(pad_a).tap(pad_a).tap(pad_x).up().up();
  look.due.emplace(4250, [this] {
    EXPECT_TRUE(shows(50, 200, "B"));
    EXPECT_TRUE(shows(60, 200, "C", gold())) << "the letter being chosen";
  });
  keys.pad_stick(128, 0).wait(100).pad_stick(0, 0).wait(300);  // right takes it
  tap(pad_start);
  look.due.emplace(5400, [this] { EXPECT_TRUE(shows(50, 160, "Current player: 2. BC")); });
  // 3. START GAME, THE BASE; the flight paused with start and abandoned with back.
  keys.wait_until(5500);
  down().down().tap(pad_a);
  keys.wait_until(7000);
  tap(pad_a);
  keys.wait_until(9000).pad_press(pad_start, 100).wait(500).pad_press(pad_back, 100);
  look.due.emplace(9450, [this] { EXPECT_TRUE(shows(250, 240, "PAUSED, QUIT? (Y/N)")); });
  // The menu again, its marker on 3. START GAME: five down to 8. Player stats, b leaves them.
  keys.wait_until(10500);
  look.due.emplace(10400, [this] {
    EXPECT_TRUE(shows(50, 420, "ESC -> EXIT"));
    EXPECT_EQ(getpixel(screen, 39, 240 + 3), gold()) << "the marker on the entry last taken";
  });
  down().down().down().down().down().tap(pad_a);
  look.due.emplace(12800, [this] {
    EXPECT_TRUE(shows(50, 160, "PLAYER STATS:"));
    EXPECT_TRUE(shows(50, 180, "LEVEL 1 score: 0"));
  });
  keys.wait_until(13000);
  tap(pad_b);
  // Three down from 8. to ESC -> EXIT, and a: the game ends.
  keys.wait_until(13600);
  down().down().down().tap(pad_a);
  keys.set_patience(1000);
  EXPECT_EQ(run_game(), 0);
  EXPECT_LT(keys.now(), 15600) << "ended by the pad";
  EXPECT_EQ(look.run, 5);
  ASSERT_TRUE(log.ended);
  EXPECT_EQ(log.end, Flight_end::abandoned) << "back answered Y";
  EXPECT_EQ(folder.read("data/2.kro"), "BC\n0\n0\n1");
  int replays = 0;
  for (const auto& entry : std::filesystem::directory_iterator("data/replays")) {
    replays += entry.path().extension() == ".vrp" ? 1 : 0;
  }
  EXPECT_EQ(replays, 1) << "the flight was recorded";
}

TEST_F(Pad_session_test, AButtonKeepsItsFlightActionInFlightAndItsScreenMeaningOnTheScreens) {
  // a fires the gun, b the rocket.
  Bindings swapped = default_bindings();
  swapped.buttons[action_gun] = pad_a;
  swapped.buttons[action_rocket] = pad_b;
  set_bindings(swapped);
  keys.wait_until(100);
  tap(pad_a);  // profile 1
  keys.wait_until(1500);
  down().down().tap(pad_a);  // 3. START GAME
  // THE BASE, with a held a second into the flight: it took the mission, it fires nothing.
  keys.wait_until(2800).pad_press(pad_a, 1000);
  // Pressed in the flight, it fires the gun for a second.
  keys.wait(500).pad_press(pad_a, 1000);
  // Start pauses, and a answers Y.
  keys.wait(500).pad_press(pad_start, 100).wait(500).pad_press(pad_a, 100);
  // Round from 3. START GAME up to ESC -> EXIT.
  keys.wait(1000);
  up().up().up().tap(pad_a);
  keys.set_patience(1000);
  EXPECT_EQ(run_game(), 0);
  set_bindings(default_bindings());
  ASSERT_TRUE(log.ended);
  EXPECT_EQ(log.end, Flight_end::abandoned);
  EXPECT_EQ(ticks_with[KEY_A], 0) << "no rocket: b was never pressed";
  // A tick is 20 ms at the game's speed.
  EXPECT_NEAR(ticks_with[KEY_S], 50, 2) << "the gun for the second press alone";
}

}  // namespace
