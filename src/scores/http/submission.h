#pragma once

#include <string>

#include "scores/store/store.h"

// A flight as a player sends it, read: the name from the address, the replay from the body.
struct Submission_reading {
  bool ok = false;
  std::string error;  // why it cannot be taken, for a 400
  Flight_submission flight;
};

Submission_reading read_submission(const std::string& player, const std::string& body);
