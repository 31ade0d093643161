#pragma once

#include <string>

// Where the game keeps its files: its home, chosen once at start-up, in which it reads and writes
// data/... as it always has.
//
// - The current folder, when it holds data/menu.bmp: the source folder with ./play, and every
//   folder the tests make.
// - Otherwise $VELMO_HOME when set, else $XDG_DATA_HOME/velmo, else ~/.local/share/velmo, made
//   on the first start. Its pictures and sounds then come from the installed share/velmo/,
//   unless it has its own; the player's files are always its own.

// The home the game would take, made absolute; "." for the current folder. "" when none can be
// named (no home folder at all).
std::string choose_home();

// The installed share/velmo/ beside the program (bin/../share/velmo), or "" when there is none.
std::string installed_files_folder();

// Makes `home` and its data/ when missing (each folder made private, mode 0700), and moves into
// it. Returns false, with errno saying why, when it cannot; the folders it made on the way are
// then gone again, and nothing that was there before is touched.
bool enter_home(const std::string& home);
