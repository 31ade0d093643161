#pragma once

#include <cstdint>
#include <functional>

#include "missions/battle_tick.h"
#include "profiles/player.h"

// The tick loop both missions fly, and the end every mission takes.

enum class Flight_end { completed, failed, abandoned };

struct Flight {
  Battle battle;
  // Which of the player's scores the mission raises: 0 for mission 1, 1 for mission 2.
  int level;
  // Draws the mission's whole frame into the back buffer and onto the screen.
  std::function<void()> draw_frame;
  // Runs after the score check of every tick (mission 2's medal screen); may be empty.
  std::function<void(Fighter*)> after_score;
};

// Flies ticks until the player abandons the mission at the pause prompt, the fighter has flown
// the whole mission, or the failure countdown runs out. Each tick: the keyboard is read once, the
// pause check, the completion and failure tests, the sleep of `delay`, the frame, the battle, the
// score check. Then the end: `stop` goes to 99 for one last frame, which rewinds the scenery,
// and back to 0. Returns how the flight ended.
Flight_end fly(Flight& flight, Player& player, int32_t* stop_pointer);

// Sets a mission up, flies it when it is ready (every picture loaded), and releases it all.
// Returns whether it was ready.
template <typename Mission>
bool fly_when_ready(Player& player, int32_t* stop_pointer) {
  Mission mission;
  if (!mission.ready()) {
    return false;
  }
  fly(mission.flight(), player, stop_pointer);
  return true;
}

// What a watcher of a flight is shown: the battle after each tick's work, and how the flight
// ended. The keys the tick read are still there to be asked (tick_key) in both. The replay
// recorder and the replay checker watch flights this way, and so do tests.
struct Flight_watch {
  std::function<void(const Battle&)> after_tick;
  std::function<void(const Battle&, Flight_end)> at_end;
};

// Shows the flights to come to `watch` too, until it is taken away. The caller keeps ownership.
void add_flight_watch(const Flight_watch* watch);
void remove_flight_watch(const Flight_watch* watch);
