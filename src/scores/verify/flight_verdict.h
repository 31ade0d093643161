#pragma once

#include <string>

#include "scores/store/store.h"

// Flies the replay in `bytes` again in this process, headless, with the game's own library and
// rules, and tells what the flight came to: verified when every check value and the outcome
// match. The drawing library must be started and the game's pictures findable
// (set_installed_files). How long it took is the caller's to tell.
Verdict fly_again(const std::string& bytes);
