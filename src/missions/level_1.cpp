#include "missions/level_1.h"

// Placeholder until mission 1 flies.
void start_level_1(Player&, int32_t*) {}
