#pragma once

// Holds a prompt or panel until `scancode` is down, polling as every screen does. Closing the
// window also ends the wait, so that a player is never stuck behind a panel.
void wait_for_key(int scancode);
