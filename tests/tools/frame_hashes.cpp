// Writes a check value of every picture the game would show during a set of scripted sessions:
// whole flights of both missions at every difficulty (the test pilot with every weapon key held,
// and flights with no key at all, which end by the failure countdown), and a visit to every
// screen of the menu with a flight abandoned from the pause prompt. A picture is taken wherever
// the real game hands the screen to the window: at every sleep and every polling pass.
//
// A change meant to draw faster, and no differently, must leave the output the same:
//
//   build/tests/tests/velmo-frame-hashes > before.txt   # on the tree before the change
//   build/tests/tests/velmo-frame-hashes > after.txt
//   cmp before.txt after.txt

#include <allegro.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "base/fnv_hash.h"
#include "base/game_state.h"
#include "base/pictures.h"
#include "base/preferences.h"
#include "base/random.h"
#include "missions/flight.h"
#include "missions/level_1.h"
#include "missions/level_2.h"
#include "platform/ground/drawing.h"
#include "platform/virtual_keyboard.h"
#include "program/startup.h"
#include "replay/recorder.h"
#include "support/autopilot.h"
#include "support/menu_visit.h"
#include "support/play_folder.h"

namespace {

uint64_t screen_hash() {
  Fnv_hash hash;
  for (int y = 0; y < screen->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(screen->line[y]);
    for (int x = 0; x < screen->w; ++x) {
      hash.add(row[x]);
    }
  }
  return hash.value();
}

// Prints one line per picture taken, and a line that sums the session up.
class Pictures_taken {
 public:
  explicit Pictures_taken(const char* session) : session_(session) {}
  void take(const char* when) {
    const uint64_t value = screen_hash();
    std::printf("%s %d %s %016" PRIx64 "\n", session_, count_, when, value);
    all_.add(static_cast<int64_t>(value));
    ++count_;
  }
  ~Pictures_taken() {
    std::printf("%s: %d pictures, all %016" PRIx64 "\n", session_, count_, all_.value());
    std::fprintf(stderr, "%s: %d pictures\n", session_, count_);
  }

 private:
  const char* session_;
  int count_ = 0;
  Fnv_hash all_;
};

// A fresh start of the game in a play folder of its own, on the virtual clock.
struct Session {
  explicit Session(bool first_after_start = true) {
    reset_game_state();
    preferences = default_preferences;
    forget_missing_pictures();
    if (first_after_start) {
      restart_random();
    }
    clear_to_color(screen, makecol(0, 0, 0));
    keys.set_patience(10 * 60 * 1000);
    set_input_clock(&keys);
  }
  ~Session() {
    set_input_clock(nullptr);
    release_all_keys();
  }
  Play_folder folder;
  Virtual_keyboard keys;
};

void take_every_picture(Virtual_keyboard& keys, Pictures_taken& pictures) {
  keys.on_rest = [&pictures](int) { pictures.take("rest"); };
  keys.on_poll = [&pictures] { pictures.take("poll"); };
}

// One whole flight, the first after start-up unless `again`. `weapons`: the test pilot flies with
// every weapon key held; otherwise nothing is pressed and the fighter does not last.
void fly(const char* name, Mission_start start, int32_t level, bool weapons, bool again) {
  Session session(!again);
  difficulty = level;
  Pictures_taken pictures(name);
  take_every_picture(session.keys, pictures);
  // The score and medal panels are closed with ENTER as soon as they wait for it.
  auto take_and_close = session.keys.on_poll;
  session.keys.on_poll = [take_and_close] {
    take_and_close();
    key[KEY_ENTER] = 1;
  };
  Autopilot pilot;
  Flight_watch watch;
  watch.after_tick = [&](const Battle& battle) {
    if (weapons) {
      pilot.steer(battle);
      key[KEY_A] = key[KEY_S] = key[KEY_D] = 1;
    }
  };
  add_flight_watch(&watch);
  Player player;
  player.slot = 1;
  start(player, ptr);
  pictures.take("end");
  remove_flight_watch(&watch);
  Autopilot::let_go();
}

// Every entry of the menu in turn, and a flight of THE BASE abandoned at the pause prompt.
void visit_the_menu() {
  Session session;
  session.folder.write("data/high_scores.kro", visit_high_scores);
  Virtual_keyboard& keys = session.keys;
  visit_the_first_screens(keys);
  // THE BASE, paused and abandoned.
  keys.wait_until(5500).press(KEY_3, 100).wait(200).press(KEY_1, 100);
  keys.wait(300).press(KEY_ESC, 50).wait(400).press(KEY_Y, 100);
  keys.wait_until(visit_the_other_screens(keys, 7500)).press(KEY_ESC, 100);
  Pictures_taken pictures("menu");
  take_every_picture(keys, pictures);
  run_game();
  pictures.take("end");
}

const struct {
  const char* name;
  Mission_start start;
  int32_t difficulty;
  bool weapons;
  bool again;  // a later flight of the same run: another layout, over rewound scenery
} flights[] = {
    // clang-format off
    {"base_easy",     start_level_1, 1, true,  false},
    {"base_medium",   start_level_1, 2, true,  false},
    {"base_hard",     start_level_1, 3, true,  false},
    {"base_no_keys",  start_level_1, 1, false, false},
    {"base_again",    start_level_1, 2, true,  true},
    {"isles_easy",    start_level_2, 1, true,  false},
    {"isles_medium",  start_level_2, 2, true,  false},
    {"isles_hard",    start_level_2, 3, true,  false},
    {"isles_no_keys", start_level_2, 1, false, false},
    {"isles_again",   start_level_2, 2, true,  true},
    // clang-format on
};

}  // namespace

int main() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (!start_drawing()) {
    std::fprintf(stderr, "the Allegro library could not start without a display\n");
    return 1;
  }
  for (const auto& flight : flights) {
    fly(flight.name, flight.start, flight.difficulty, flight.weapons, flight.again);
  }
  visit_the_menu();
  stop_drawing();
  return 0;
}
