#pragma once

#include "platform/virtual_keyboard.h"

// The keyboard's visit to every screen of the menu, one script for the tests that watch its
// pictures and for the frame hashes tool, so that both walk the very same way. The times are of
// the virtual clock, in milliseconds from the game's start.

// The high-score table the visit finds, for the folder's data/high_scores.kro.
constexpr const char* visit_high_scores = "ACE\n9000\nBAT\n400\nCAT\n300\nDOG\n200\nEEL\n100\n";

// From the start to 5000: the profile choice, profile 1 made with a name typed and a letter
// taken back, the difficulty, and the statistics left.
void visit_the_first_screens(Virtual_keyboard& keys);

// From `from` on: the high scores and their reset asked and refused, the options, the settings
// (a value changed), the controls (an action bound anew), help, credits, another profile, and the
// deletion refused and done. Returns when the menu is free again (from + 14000), for the
// caller's last keys.
int visit_the_other_screens(Virtual_keyboard& keys, int from);
