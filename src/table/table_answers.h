#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the world table answers, read from its JSON. Every reader takes any bytes at all (the
// address may be anything's) and returns false for what is not the answer it reads; nothing it
// gives is ever used but as data to show.

// A flight as GET /api/flights/ID tells it.
struct Table_flight {
  std::string state;   // "queued", "verified" or "rejected"
  std::string end;     // "completed", "failed", "abandoned"; "" until flown
  int mission = 0;     // 1 or 2
  int difficulty = 0;  // 1 to 3
  int score = 0;       // the table's own flight's; 0 until flown
  std::string reason;  // why it was rejected
  int first_mismatch_tick = 0;
};

// One line of a board (GET /api/table).
struct Table_line {
  int64_t rank = 0;
  std::string player;
  int64_t score = 0;
  int64_t id = 0;  // the flight (the totals: the newer of the two)
  int difficulty = 0;
  int game_speed = 0;
};

struct Table_board {
  std::vector<Table_line> lines;
  int64_t count = 0;  // entries on the whole board
};

// A player's place on one board (GET /api/players/NAME).
struct Table_place {
  int mission = 0;     // 1, 2, or 0 for the totals
  int difficulty = 0;  // 1 to 3, or 0 for every difficulty
  int64_t rank = 0;
  int64_t score = 0;
};

// {"id": N, ...}: what a flight sent is answered (202), and a flight already there (409).
bool read_flight_id(const std::string& body, int64_t& id);
bool read_table_flight(const std::string& body, Table_flight& flight);
bool read_table_board(const std::string& body, Table_board& board);
bool read_table_places(const std::string& body, std::vector<Table_place>& places);
// The "error" of a refusal; "" when the body holds none.
std::string read_table_error(const std::string& body);
