#pragma once

#include <string>

// velmo --send FILE --player NAME [--table URL]: sends a flight the player has to the world
// table at `table` (or, when it is empty, VELMO_SCORES_URL's, or the preferences'), waits up to
// 30 s for its verdict and prints it: "verified, rank 3 of 120", or why it was rejected or
// refused. Returns the exit status: 0 when the table has the flight (verified, or still waiting
// to be flown at the end of the wait), 1 when it refused or rejected it or cannot be reached
// (the address named), 2 when the file is no replay.
int send_command(const std::string& file, const std::string& player, const std::string& table);
