#pragma once

// ALSA tells stderr in several lines of its own why a machine without a sound card has no
// device; the game's one line says it better. Its messages are passed over while the device is
// looked for, and only then. (The browser's sound has no such library under it.)

// Runs `search` with the sound system's own messages passed over; returns what it returns.
bool quietly(bool (*search)());
