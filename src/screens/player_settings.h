#pragma once

// The player's settings, opened from the options screen in the same panel: the effects' volume
// and the music's (heard at once), the window scale and vsync (from the next start; not in the
// browser, where they would change nothing), whether losing the focus pauses a flight, the
// controls screen, the world table's address (typed on a screen of its own) and whether the
// flights go to it. UP and DOWN choose a line, LEFT and RIGHT change it, ENTER opens the controls
// or the address; ESC (or closing the window) saves them to the preferences file and goes back.
void player_settings();
