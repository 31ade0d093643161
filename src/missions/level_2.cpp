#include "missions/level_2.h"

// Placeholder until mission 2 flies.
void start_level_2(Player&, int32_t*) {}
