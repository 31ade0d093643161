/*
 * Turns the numbers of a flight or a rank into the words shown for them.
 */
#include "table/table_words.h"

const char* mission_name(int mission) {
  return mission == 1 ? "THE BASE" : mission == 2 ? "ISLES" : "TOTALS";
}

const char* difficulty_word(int difficulty) {
  static const char* const words[] = {"easy", "medium", "hard"};
  return difficulty >= 1 && difficulty <= 3 ? words[difficulty - 1] : "";
}

std::string flight_name(int mission, int difficulty) {
  return std::string(mission_name(mission)) + ", " + difficulty_word(difficulty);
}

std::string rank_words(int64_t rank, int64_t count) {
  if (rank < 1) {
    return "";
  }
  // A count below the rank is left out: 3 and 120 give "rank 3 of 120", 3 and 0 give "rank 3".
  return "rank " + std::to_string(rank) + (count >= rank ? " of " + std::to_string(count) : "");
}
