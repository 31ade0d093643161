#pragma once

#include <cstdint>

// The options screen: game speed (written to the tick delay through `delay_pointer` at once)
// and screen mode (from the next start), saved to the settings file on ESC; beside them the
// sound volume (at once) and the window scale (from the next start), saved to the preferences
// file on ESC.
void game_options(int32_t* delay_pointer);
