#pragma once

#include "scores/scores_command_line.h"

// velmo-scores verify: a verifier alone, until SIGTERM or SIGINT (status 0), each flight told on
// stdout. A store that cannot be opened or missing pictures: one line on stderr and status 2.
int run_verify(const Scores_command_line& line);
