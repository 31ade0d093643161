#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// Where the world table keeps its flights: one interface over SQLite (a file on this machine, the
// default) and PostgreSQL (any number of services and verifiers on any number of machines). Every
// method may be called from many threads at once; an implementation keeps a connection per
// thread. Every figure it holds of a flight is the server's own flight's, never the file's.

// A flight as it is sent, once the service has read it: a whole replay of this format, sent by a
// player of a name the game accepts.
struct Flight_submission {
  std::string player;      // 1 to 13 letters A-Z
  std::string replay;      // the bytes as sent (at most 64 KiB)
  std::string flight_key;  // the same for the same flight under any name (flight_key.h)
  int mission = 1;         // 1 or 2, as the replay says: only shown until the flight is verified
  int difficulty = 1;      // 1 to 3, likewise
  int game_speed = 7;      // 1 to 10, likewise
};

enum class Flight_state { queued, flying, verified, rejected };
const char* state_name(Flight_state state);  // "queued", "flying", "verified", "rejected"

// What the server's own flight of a replay came to.
struct Verdict {
  bool verified = false;  // every check value and the outcome matched
  std::string end;        // "completed", "failed" or "abandoned"; "" when it could not be flown
  int ticks = 0;
  int enemies = 0;
  int energy = 0;
  int score = 0;
  std::string reason;           // why it was rejected; "" when verified
  int first_mismatch_tick = 0;  // the first tick that differs; 0 when none does
  int rules = 0;                // the edition of the rules that flew it (rules_edition)
  std::string game_version;     // the version of the game that flew it
  double seconds = 0;           // how long the flight took to fly again
};

struct Flight_record {
  int64_t id = 0;
  std::string player;
  Flight_state state = Flight_state::queued;
  int mission = 1;
  int difficulty = 1;
  int game_speed = 7;
  int64_t submitted_ms = 0;    // Unix time in milliseconds
  int64_t verified_at_ms = 0;  // when its final state was written; 0 before
  Verdict verdict;             // for a verified or rejected flight
};

// A board of the table: a mission's best flights, or the totals (each player's best of each
// mission added up), over every difficulty (0) or one of them.
struct Board {
  int mission = 1;  // 1, 2, or 0 for the totals
  int difficulty = 0;
};

struct Table_entry {
  int64_t rank = 0;  // 1 for the best; entries of the same score are ranked by who was first
  std::string player;
  int score = 0;
  int64_t id = 0;                // the flight (for the totals: the newer of the two flights)
  int difficulty = 0;            // of that flight
  int game_speed = 0;            // of that flight
  int64_t when_ms = 0;           // when that flight was sent
  std::vector<int64_t> flights;  // the totals: the flight of each mission; else the one flight
};

struct Table_page {
  std::vector<Table_entry> entries;
  int64_t count = 0;  // entries on the whole board
  std::string next;   // the cursor of the next page; "" after the last
};

// A flight a verifier has taken, under a lease: it is its own until the lease runs out.
struct Taken_flight {
  int64_t id = 0;
  int tries = 0;  // the tries so far, this one included
  std::string replay;
};

struct Flight_counts {
  int64_t queued = 0;  // flying ones included
  int64_t verified = 0;
  int64_t rejected = 0;
};

// A failure of the database that the store cannot get round (a file that cannot be written, a
// server gone for good): thrown out of the store's methods, answered by the service with a 500
// and by a verifier with a pause.
class Store_failure : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Store {
 public:
  virtual ~Store() = default;

  // Adds a flight, queued. Returns true and its new id; or false and the id of the flight with
  // the same flight_key already there (the same flight, under any name).
  virtual bool add_flight(const Flight_submission& flight, int64_t& id) = 0;
  virtual std::optional<Flight_record> flight(int64_t id) = 0;
  // The replay's bytes as they were sent.
  virtual std::optional<std::string> replay_bytes(int64_t id) = 0;

  // Up to `limit` entries of `board` after `cursor` ("" for the first page), of the flights of
  // rules edition `rules`: each player's best verified completed flight (for the totals, the sum
  // of each player's best of each mission). Best first: score, then who sent it first, then id.
  // A cursor the store did not make for this board and edition gives nullopt (table_cursor.h
  // writes and reads them).
  virtual std::optional<Table_page> table(const Board& board, int rules, int limit,
                                          const std::string& cursor) = 0;
  // The player's entry on each board of every difficulty (0) and of each difficulty it has one
  // on, in the order mission 1, 2, totals; each with its rank there.
  virtual std::vector<std::pair<Board, Table_entry>> player(const std::string& name, int rules) = 0;

  // Takes the oldest flight that is queued, or whose lease has run out, for `lease_seconds`.
  // No two callers are given one flight at once.
  virtual std::optional<Taken_flight> take_flight(int lease_seconds) = 0;
  // Writes the final state of a taken flight, once: only while it is still flying in the try
  // `tries` (its lease may have run out and another verifier taken it meanwhile). Returns whether
  // it was written. A verified completed flight enters the boards.
  virtual bool finish_flight(int64_t id, int tries, const Verdict& verdict) = 0;

  virtual Flight_counts counts() = 0;
};

