#pragma once

#include <string>

struct Replay;

// The world table's screen, opened from the high-score screen: the first ten of THE BASE, of
// ISLES and of the totals (LEFT and RIGHT go from one to the next), and `player`'s own rank on
// each, fetched in the background while the screen says "Fetching..."; a line says so when the
// table cannot be reached. W fetches the top flight of the board shown and watches it; ENTER
// leaves. The pad: left and right, x watches, a or b leave.
void world_table_screen(const std::string& player);

// Whether the screen has a table to show: the preferences name one.
bool world_table_offered();

// How the screen watches a flight it has fetched. By default in the game's window, as
// `velmo --replay` does, the game's own state (its speed, difficulty and random numbers) put back
// after; a test gives its own. nullptr for the default.
using Flight_watcher = void (*)(const Replay& replay);
void set_flight_watcher(Flight_watcher watcher);

// Watches `replay` in the game's window and puts the game's state back after.
void watch_in_window(const Replay& replay);
