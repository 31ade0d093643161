#pragma once

#include <cstdint>
#include <string>

// How the game names what the world table tells: "THE BASE", "easy", "rank 3 of 120".

// "THE BASE", "ISLES", or "TOTALS" for mission 0 (the best of both added up).
const char* mission_name(int mission);
// "easy", "medium", "hard"; "" for any other.
const char* difficulty_word(int difficulty);
// "THE BASE, easy"
std::string flight_name(int mission, int difficulty);
// "rank 3 of 120"; "" when the rank is not known.
std::string rank_words(int64_t rank, int64_t count);
