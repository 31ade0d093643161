#pragma once

#include <string>

#include "replay/replay_file.h"

// What makes two sent flights the same flight, whatever names come with them: the mission, the
// difficulty, the random numbers drawn before it, its key runs and its events. A replay holds no
// name, and its check values and outcome are only what it claims: a copy with another claim is
// the same flight. Runs of the same keys are joined first, so a file that splits a run is the
// same flight too. Neither the game speed (it sets only the pace) nor the profile's scores are
// part of it.
//
// The key is a SHA-256 of those fields in one canonical form, in 64 hexadecimal digits.
std::string flight_key(const Replay& replay);
