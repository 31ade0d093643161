#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "replay/replay_file.h"

// What the measurements of the world table send and read over HTTP, and their figures.

// The flights a measurement sends: the generator's replays, read once.
struct Sent_flight {
  std::string file;
  std::string bytes;
  Replay replay;  // as the file claims it
};
// Every *.vrp of `folder`, in the order of their names' numbers; exits when there are none.
std::vector<Sent_flight> read_flights(const std::string& folder);

// A player's name (letters A-Z) for a number.
std::string player_for(int64_t number);

// p50, p90, p99 and the most of some times, in ms.
struct Spread {
  size_t samples = 0;
  double p50 = 0, p90 = 0, p99 = 0, most = 0;
};
Spread spread_of(std::vector<double> times);
std::string shown(const Spread& spread);

// Unix milliseconds of an ISO time as the service writes it (2027-01-03T17:15:06.123Z); 0 when
// it is none.
int64_t unix_ms_of(const std::string& iso);
