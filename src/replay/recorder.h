#pragma once

#include <cstdint>
#include <string>

#include "missions/flight.h"
#include "profiles/player.h"
#include "replay/replay_file.h"

// Where the game keeps the replays of the flights flown, and how many.
constexpr const char* replays_folder = "data/replays";
constexpr int replays_kept = 50;

// Records one flight as it is flown: the keys every tick read, the answers at the pause prompt,
// the screens of the mission's end, a check value every 100 ticks and the outcome. Everything
// stays in memory until save(), so that recording never delays a tick.
class Flight_recorder {
 public:
  // Notes where the flight starts from. Made before the mission's set-up draws its numbers.
  Flight_recorder(int mission, const Player& player);
  ~Flight_recorder();
  Flight_recorder(const Flight_recorder&) = delete;
  Flight_recorder& operator=(const Flight_recorder&) = delete;

  const Replay& replay() const { return replay_; }
  // Whether a flight has been flown to its end since the recorder was made.
  bool flown() const { return flown_; }

  // Writes the replay into the replays folder, named by the date and time, the profile slot and
  // the mission, and removes those written before the 50 written last. A failed write is told on
  // stderr and changes nothing else. Returns the file's path, or "" when it was not written.
  std::string save(int slot);

 private:
  void note_keys();

  Replay replay_;
  Flight_watch watch_;
  uint32_t tick_ = 0;
  bool end_screens_noted_ = false;
  bool flown_ = false;
};

// A mission as the menu starts it: start_level_1 or start_level_2 (or a test's).
using Mission_start = void (*)(Player& player, int32_t* stop_pointer);

// Flies mission `mission_number` through `start` and, when it was flown (a mission whose pictures
// are missing is not), saves its replay. Every flight from the menu is recorded this way; the
// missions themselves know nothing of it. Returns the replay's path, "" when none was saved.
std::string fly_recorded(int mission_number, Mission_start start, Player& player,
                         int32_t* stop_pointer);
