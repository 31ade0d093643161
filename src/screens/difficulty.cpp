#include "screens/difficulty.h"

// Placeholder until the difficulty screen is built.
void set_difficulty() {}
