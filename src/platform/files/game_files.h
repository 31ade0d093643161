#pragma once

#include <string>

// The game's own files, its pictures and sounds, are read from data/ of the folder it runs in
// (its home). An installed game's home holds only the player's files: its pictures and sounds
// come from the folder they were installed into, unless the home has its own.

// Where the installed pictures and sounds are ("" for none: everything from data/).
void set_installed_files(const std::string& folder);

// The file to read for `path` ("data/menu.bmp"): `path` itself when the home holds it, else the
// installed file of that name when there is one, else `path` (which then reads as missing).
std::string game_file(const std::string& path);
