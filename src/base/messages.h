#pragma once

// Tells the player something went wrong, in plain words: always on stderr, and also in the
// library's message box on a desktop (the box waits to be closed).
void tell_player(const char* text);
