#pragma once

#include <cstdint>

// The options screen: game speed (written to the tick delay through `delay_pointer` at once)
// and screen mode (from the next start), saved to the settings file on ESC; and S, which opens
// the player's own settings (player_settings.h) in the same panel.
void game_options(int32_t* delay_pointer);
