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

// The high-score screen, from which the table can also be reset. `player` is the current
// player's name, for the world table's screen.
void show_high_scores(Player* best, const std::string& player = "");

// The way from the high-score screen to the world table's screen, which stands above this
// layer: while `offered()` holds, the screen says that W (the pad's y) opens it, and opens it
// with the current player's name. Without a way, or while it is not offered, the screen is as it
// always was.
struct World_table_way {
  bool (*offered)() = nullptr;
  void (*open)(const std::string& player) = nullptr;
};
void set_world_table_way(World_table_way way);

// How a name is written to the file so that it reads back as one word: an empty name becomes
// "---" and every blank becomes '_'.
std::string one_word_name(const std::string& name);

// Rewrites the file from the table. The old file stays whole when the write fails.
void write_best(const Player* best);
