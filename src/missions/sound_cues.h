#pragma once

#include <cstdint>

#include "missions/battle_tick.h"

// Turns what happened in a tick into sound effects: the launches the tick took, the explosions
// whose first frame it drew, the fighter struck. It only counts what it sees after each tick;
// the battle knows nothing of it, so sound can change no rule and no outcome.
class Sound_cues {
 public:
  explicit Sound_cues(const Battle& battle);
  // Plays what happened since the last call (or since the flight began).
  void after_tick(const Battle& battle);

 private:
  struct Counts {
    int player_rockets = 0;     // launched
    int bullets = 0;            // launched
    int blasts = 0;             // launched
    int enemy_rockets = 0;      // launched
    int enemy_explosions = 0;   // begun
    int rocket_explosions = 0;  // begun
    bool fighter_exploding = false;
    int32_t energy = 0;
  };
  static Counts count(const Battle& battle);

  Counts last_;
};
