#pragma once

#include "scores/scores_command_line.h"

// velmo-scores serve: the HTTP service and its verifiers, until SIGTERM or SIGINT (status 0).
// A store that cannot be opened, missing pictures or a port that cannot be had: one line on
// stderr and status 2.
int run_serve(const Scores_command_line& line);
