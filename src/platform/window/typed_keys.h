#pragma once

// Lets readkey() and keypressed() read the keys the window's events feed them: without a keyboard
// driver of its own, Allegro reads its buffer only through hooks, which take the window's events
// while the buffer is empty. readkey() then waits for a key, as it always has (or for the window
// to be closed, when it gives 0).
void start_keyboard();
