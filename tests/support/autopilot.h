#pragma once

#include <functional>

#include "missions/battle_tick.h"
#include "platform/virtual_keyboard.h"
#include "profiles/player.h"
#include "support/play_folder.h"

// A test pilot that flies a mission the way a careful player would: it reads the battle after
// every tick and holds the keys of the next one. It looks ahead at where the enemy aircraft and
// rockets will be, keeps out of their way along the bottom of the screen, and fires at what is
// above it. It lets tests fly whole missions to completion without a hand-made key script.
class Autopilot {
 public:
  // Chooses the keys for the next tick and writes them into key[].
  void steer(const Battle& battle);
  // Lets go of every key the pilot holds.
  static void let_go();
};

// A whole flight by the test pilot from a fresh start: a play folder of its own, the game's state,
// its random numbers and its key bindings as after start-up, and a keyboard on the virtual clock
// that waits up to ten minutes of it (a whole mission is a minute and more). Set the keys' script
// and their on_poll, then fly().
class Piloted_flight {
 public:
  Piloted_flight();
  // Runs `start` for the player of slot 1, with this keyboard as the game's clock and the pilot
  // steering after every tick; then the clock is given back and every key the pilot or the
  // script's on_poll held (ENTER, which closes the end panels, included) is let go.
  void fly(const std::function<void(Player& player)>& start);

  Play_folder folder;
  Virtual_keyboard keys;
};
