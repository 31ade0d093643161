#include "screens/credits.h"

// Placeholder until the credits screen is built.
void credits() {}
