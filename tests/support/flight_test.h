#pragma once

#include <allegro.h>

#include <cstdint>
#include <set>
#include <vector>

#include "base/fnv_hash.h"
#include "battle/fighter.h"
#include "missions/flight.h"
#include "platform/seam.h"
#include "program/startup.h"
#include "support/autopilot.h"
#include "support/game_test.h"

// Flies missions headless and keeps a log of what happened, tick by tick.
class Flight_test : public Game_test {
 protected:
  Flight_test() {
    // A whole mission is a minute of virtual time and more.
    keys.set_patience(10 * 60 * 1000);
    watch_.after_tick = [this](const Battle& battle) {
      ++log.ticks;
      battle_ = &battle;
      if (battle.fighter->fighter_destroyed() && log.destroyed_in == 0) {
        log.destroyed_in = log.ticks;
      }
      if (on_tick) {
        on_tick(battle);
      }
      if (pilot) {
        autopilot_.steer(battle);
      }
    };
    watch_.at_end = [this](const Battle& battle, Flight_end end) {
      log.ended = true;
      log.end = end;
      log.progress = battle.fighter->return_progress();
      log.energy = battle.fighter->return_health();
      battle_ = nullptr;
      if (on_end) {
        on_end();
      }
    };
    add_flight_watch(&watch_);
    // The score screen: note when it came, and close it with ENTER a little later.
    keys.on_rest = [this](int ms) {
      if (ms == 500 && shows(150, 140, "MISSION SUCCESSFUL") && !closing_) {
        closing_ = true;
        log.score_screens.push_back(log.ticks + 1);
        log.progress_at_score = battle_ != nullptr ? battle_->fighter->return_progress() : -1;
        keys.wait_until(keys.now() + 600).press(KEY_ENTER, 100);
        if (on_score_screen) {
          on_score_screen();
        }
      } else if (ms == 500 && closing_) {
        closing_ = false;
      } else if (ms == 200 && medal_closing_) {
        medal_closing_ = false;
      }
    };
    // The medal screen waits for ENTER without a pause first; look at it only on the polls of a
    // screen, not of every tick.
    keys.on_poll = [this] {
      if (keys.polls() == screen_polls_) {
        return;
      }
      screen_polls_ = keys.polls();
      if (!medal_closing_ && shows(130, 250, "Congratulations! You receive Medal of Velmo!")) {
        medal_closing_ = true;
        log.medal_screens.push_back(log.ticks + 1);
        keys.wait_until(keys.now() + 300).press(KEY_ENTER, 100);
      }
    };
  }
  ~Flight_test() override {
    remove_flight_watch(&watch_);
    Autopilot::let_go();
  }

  struct Log {
    int ticks = 0;                   // ticks flown to their end
    int destroyed_in = 0;            // the tick in which the fighter was destroyed, 0: never
    std::vector<int> score_screens;  // the ticks that showed the score screen
    std::vector<int> medal_screens;  // and the medal screen
    int progress_at_score = -1;
    bool ended = false;
    Flight_end end = Flight_end::abandoned;
    int progress = 0;
    int energy = 0;
  };

  // The whole road from start-up: profile 1, START GAME, the mission of `mission_key`, and ESC
  // in the menu a second after the flight. Returns the game's exit status.
  int fly_from_the_menu(int mission_key) {
    keys.press(KEY_1, 300).wait_until(1000).press(KEY_3, 100).wait(200).press(mission_key, 100);
    on_end = [this] { keys.wait_until(keys.now() + 1000).press(KEY_ESC, 100); };
    return run_game();
  }

  // The keys the current tick read, of those the battle knows.
  static std::set<int> battle_keys_of_the_tick() {
    std::set<int> down;
    for (int k : {KEY_LEFT, KEY_RIGHT, KEY_UP, KEY_DOWN, KEY_A, KEY_S, KEY_D, KEY_ESC}) {
      if (tick_key(k)) {
        down.insert(k);
      }
    }
    return down;
  }

  // A check value of the screen as it stands.
  static uint64_t screen_hash() {
    Fnv_hash hash;
    for (int y = 0; y < screen->h; ++y) {
      for (int x = 0; x < screen->w; ++x) {
        hash.add(static_cast<uint32_t>(getpixel(screen, x, y)));
      }
    }
    return hash.value();
  }

  Log log;
  // Fly with the test pilot at the keys.
  bool pilot = false;
  std::function<void(const Battle&)> on_tick;
  std::function<void()> on_score_screen;
  std::function<void()> on_end;

 private:
  Flight_watch watch_;
  Autopilot autopilot_;
  const Battle* battle_ = nullptr;
  bool closing_ = false;
  bool medal_closing_ = false;
  int screen_polls_ = 0;
};
