// The sound effects a scripted visit plays, in order, heard through the sound seam: no sound
// device is needed, and the game is the same with sound or without.

#include <allegro.h>

#include <utility>
#include <vector>

#include "base/random.h"
#include "platform/sound/sound.h"
#include "program/startup.h"
#include "support/flight_test.h"

namespace {

class Sound_events_test : public Flight_test {
 protected:
  Sound_events_test() {
    restart_random();
    listen_to_sounds(&listener_);
  }
  ~Sound_events_test() override { listen_to_sounds(nullptr); }

  // Each effect with the tick it was played in (0: before the flight).
  std::vector<std::pair<int, Sound>> heard;

 private:
  std::function<void(Sound)> listener_ = [this](Sound sound) {
    heard.push_back({keys.ticks(), sound});
  };
};

TEST_F(Sound_events_test, MenuKeysLaunchesExplosionsAndThePromptEachHaveTheirSound) {
  // Profile 1, START GAME, THE BASE; S held in tick 20, A in tick 40, D in tick 60; then ESC
  // and Y, and ESC in the menu.
  keys.press(KEY_1, 300).wait_until(1000).press(KEY_3, 100).wait(200).press(KEY_1, 100);
  on_tick = [this](const Battle&) {
    key[KEY_S] = log.ticks == 19 ? 1 : 0;
    key[KEY_A] = log.ticks == 39 ? 1 : 0;
    key[KEY_D] = log.ticks == 59 ? 1 : 0;
    if (log.ticks == 249) {
      key[KEY_ESC] = key[KEY_Y] = 1;
    }
  };
  on_end = [this] {
    key[KEY_ESC] = key[KEY_Y] = 0;
    keys.wait_until(keys.now() + 1000).press(KEY_ESC, 100);
  };
  run_game();

  auto in_tick = [this](int tick) {
    std::vector<Sound> sounds;
    for (const auto& [when, sound] : heard) {
      if (when == tick) {
        sounds.push_back(sound);
      }
    }
    return sounds;
  };
  ASSERT_GE(heard.size(), 3u);
  // The profile, the menu entry and the mission, before the first tick.
  EXPECT_EQ(in_tick(0), (std::vector<Sound>{Sound::menu_key, Sound::menu_key, Sound::menu_key}));
  // A key held in one tick launches in the next; every 12 ticks each pool launches a rocket.
  EXPECT_EQ(in_tick(1), (std::vector<Sound>{Sound::enemy_rocket_launch}));
  EXPECT_EQ(in_tick(21), (std::vector<Sound>{Sound::gun_shot}));
  EXPECT_EQ(in_tick(41), (std::vector<Sound>{Sound::rocket_launch}));
  EXPECT_EQ(in_tick(61), (std::vector<Sound>{Sound::sonic_blast, Sound::enemy_rocket_launch}));
  EXPECT_TRUE(in_tick(2).empty()) << "nothing when nothing happens";
  // The answer at the prompt, in the tick that ends the flight.
  EXPECT_EQ(in_tick(250).back(), Sound::menu_key);

  // Rockets reach the fighter, which stands still: a strike, and the rocket's explosion drawn in
  // the next tick's frame.
  int struck = 0;
  int exploded_after = 0;
  for (const auto& [when, sound] : heard) {
    if (sound == Sound::fighter_struck && struck == 0) {
      struck = when;
    }
    if (sound == Sound::rocket_explosion && struck != 0 && exploded_after == 0) {
      exploded_after = when;
    }
  }
  EXPECT_GT(struck, 0);
  EXPECT_EQ(exploded_after, struck + 1);
}

}  // namespace
