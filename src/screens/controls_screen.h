#pragma once

struct Preferences;

// The controls: the seven flight actions, each with its key and its pad button. UP and DOWN
// choose an action; ENTER waits for the next key or pad button, which then flies it (ESC there
// leaves the action as it was; a key or a button that already flies another action is refused,
// with a short message); BACKSPACE gives every action its defaults. ESC (or closing the window)
// saves them with the rest of `edited` into the preferences file, puts them in force and goes
// back.
void controls_screen(Preferences& edited);
