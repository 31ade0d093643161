#pragma once

#include <string>
#include <vector>

// The flights on their way to the world table that it does not have yet, each kept in a file of
// its own until the table has it: data/outbox/PLAYER.REPLAY, where PLAYER is the name it goes
// under (1 to 13 letters A-Z) and REPLAY the name of its replay under data/replays/
// (ACE.2027-01-03_17-09-50_p1_m1.vrp). The file holds the replay's bytes as they are.
constexpr const char* outbox_folder = "data/outbox";

struct Outbox_flight {
  std::string file;    // its name in the outbox
  std::string player;  // the name it goes under
  std::string replay;  // the name of its replay under data/replays/
};

// The outbox's name of a flight, "" when `player` or `replay` cannot make one (a name the table
// would not take, a replay name that is no single word ending in .vrp).
std::string outbox_name(const std::string& player, const std::string& replay);

// Reads an outbox file's name back; false for a name that is not one.
bool read_outbox_name(const std::string& file, Outbox_flight& flight);

// Writes a flight into the outbox, whole or not at all (a failed write is one line on stderr).
bool put_in_outbox(const Outbox_flight& flight, const std::string& bytes);

// The flights the outbox holds, oldest replay first. A file that is no flight of the outbox
// (a name ending in .vrp that does not read back, bytes that are no whole replay) is set aside
// as NAME.damaged, never to be sent, with a line on stderr; other files are left alone.
std::vector<Outbox_flight> outbox_flights();

// The bytes of a flight of the outbox. False when it is gone, or damaged (then set aside).
bool read_outbox_flight(const Outbox_flight& flight, std::string& bytes);

// Takes a flight out of the outbox: the table has it, or refused it for good.
void take_out_of_outbox(const Outbox_flight& flight);
