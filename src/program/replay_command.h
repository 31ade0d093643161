#pragma once

#include <string>

#include "replay/replay_player.h"

// Plays the replay in `path` (a file, or a flight's address on a world table, fetched first:
// table/flight_address.h) and checks every check value and the outcome against the flight
// flown again. Prints the outcome on stdout. Changes no player file and records no replay.
// Returns the exit status: 0 when everything matches (or the viewer left), 1 at the first
// mismatch (named, with its tick, on stderr), 2 when the replay cannot be read or is damaged,
// or the game's pictures are missing. In the window, `scale` is as for init().
int play_replay(const std::string& path, const Replay_options& options, int scale = 0);
