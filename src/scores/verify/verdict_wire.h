#pragma once

#include <string>

#include "scores/store/store.h"

// A verdict as the flight's process hands it to its verifier, through a pipe: one JSON object.
std::string verdict_to_text(const Verdict& verdict);
// False when `text` is no whole verdict.
bool verdict_from_text(const std::string& text, Verdict& verdict);
