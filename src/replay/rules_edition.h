#pragma once

// The edition of the game's rules. Raised whenever a change to a rule makes an old flight fly
// otherwise (the committed replays under tests/replays then stop matching and are recorded again):
// the world table lists the flights of the current edition only, and keeps the older ones readable.
constexpr int rules_edition = 1;
