#pragma once

#include <istream>
#include <string>

#include "profiles/player.h"

// The five best players, best first, kept in the high-score file as ten lines: each entry's name
// and then its points.
constexpr const char* high_scores_file = "data/high_scores.kro";
constexpr int high_score_entries = 5;

// Fills the five entries from the file, read as words and numbers in any layout. Entries the
// file does not fill repeat the last ones read (an empty name and 0 points when none was).
void load_best(Player* best);

// The same from the contents of a high-score file.
void read_best(std::istream& file, Player* best);

// Enters the current player's total (the best of each mission added up) where it beats an
// entry, unless the player's name already stands at or above that place with as much. Then
// rewrites the file, whether the table changed or not.
void update_best(Player* best, Player& current);

// The high-score screen, from which the table can also be reset.
void show_high_scores(Player* best);

// How a name is written to the file so that it reads back as one word: an empty name becomes
// "---" and every blank becomes '_'.
std::string one_word_name(const std::string& name);

// Rewrites the file from the table. The old file stays whole when the write fails.
void write_best(const Player* best);
