#pragma once

// Lets the player set the global difficulty to 1, 2 or 3.
void set_difficulty();
