#include "screens/game_options.h"

// Placeholder until the options screen is built.
void game_options(int32_t*) {}
