#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A replay: everything needed to fly a mission again exactly as it was flown, and what it must
// come to. Kept in a small versioned binary file.

constexpr uint16_t replay_format_version = 1;

// The most random numbers a replay may say were drawn before its flight. Every one of them is
// drawn again before the replay flies, so a damaged count could hold playback for hours. A
// mission draws at most about 110,000 (three firing groups drawing up to eleven shooters a tick
// for some 3,200 ticks, and the set-up's few thousand), so this leaves room for some 900 missions
// flown before it in one run of the game, and takes about two seconds to draw again.
constexpr uint64_t most_random_draws = 100000000;

// The keys a tick reads, one bit each. ESC is the pause: its tick opened the pause prompt.
enum Replay_key : uint8_t {
  replay_left = 1,
  replay_right = 2,
  replay_up = 4,
  replay_down = 8,
  replay_rocket = 16,  // A
  replay_gun = 32,     // S
  replay_blast = 64,   // D
  replay_pause = 128,  // ESC
};

// So many ticks in a row that read the same keys.
struct Key_run {
  uint32_t ticks;
  uint8_t keys;
};

enum class Replay_event_kind : uint8_t {
  answered_yes = 1,   // Y at the pause prompt: the mission was abandoned
  answered_no = 2,    // N at the pause prompt: the flight went on
  window_closed = 3,  // the window was closed: the mission was abandoned
  score_screen = 4,   // the score screen was shown and closed with ENTER
  medal_screen = 5,   // and then the medal screen
};

// Something that happened in tick `tick` (counted from 1).
struct Replay_event {
  uint32_t tick;
  Replay_event_kind kind;
};

// The state of the game after tick `tick`.
struct Check_value {
  uint32_t tick;
  int32_t points;
  int32_t energy;
  int32_t x;
  int32_t y;
  int32_t progress;
  uint64_t objects;  // a hash of the state of every object of the battle
};

enum class Replay_end : uint8_t { completed = 1, failed = 2, abandoned = 3 };

// "completed", "failed" or "abandoned".
const char* replay_end_name(Replay_end end);

struct Replay_outcome {
  Replay_end end;
  uint32_t ticks;  // ticks that read the keyboard, the last (which ended the flight) included
  int32_t points;
  int32_t energy;
  int32_t score;  // what the score screen showed; 0 when it was not shown
};

struct Replay {
  int32_t mission = 1;         // 1 or 2
  int32_t difficulty = 1;      // as the profile held it
  int32_t game_speed = 7;      // 1 to 10
  uint64_t random_draws = 0;   // numbers drawn since the start of the program, before the set-up
  int32_t scores[2] = {0, 0};  // the profile's scores when the flight began
  std::vector<Key_run> runs;
  std::vector<Replay_event> events;
  std::vector<Check_value> checks;
  Replay_outcome outcome{Replay_end::abandoned, 0, 0, 0, 0};

  // Ticks whose keys are recorded.
  uint32_t tick_count() const;
  // Appends the keys of the next tick.
  void add_tick(uint8_t keys);
};

// The file's bytes.
std::string encode_replay(const Replay& replay);

// Reads a replay from a file's bytes, whatever they are. Returns false, with what is wrong in
// `why`, when they are not a whole, undamaged replay of this format.
bool decode_replay(const std::string& bytes, Replay& replay, std::string& why);

// Reads a replay file. Returns false, with why in `why`, when it cannot be read or is damaged.
bool read_replay_file(const std::string& path, Replay& replay, std::string& why);
