#pragma once

#include "missions/battle_tick.h"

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
