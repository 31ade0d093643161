#include "profiles/high_scores.h"

// Placeholders until the high-score table is built.
void load_best(Player*) {}
void update_best(Player*, Player&) {}
void show_high_scores(Player*) {}
