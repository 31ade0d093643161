#pragma once

// A box on the desktop that tells the player something and waits for OK: while the game's window
// is open, or before it opens once the program has said that a desktop may be there. Never in
// tests or replays without a display, where stderr says it all.

// From now on, a box may be shown although the window is not open (yet).
void allow_message_boxes();

// Shows `text` in a box titled "velmo", when boxes may be shown and a desktop takes one. An end
// signal closes the box (and none is shown once one has come), as if OK had been pressed.
void show_message_box(const char* text);
