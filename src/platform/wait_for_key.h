#pragma once

// Holds a prompt or panel until `scancode` is down (or the pad's answer for it comes: any face
// button is ENTER), polling as every screen does. Closing the window also ends the wait, so that
// a player is never stuck behind a panel.
void wait_for_key(int scancode);
