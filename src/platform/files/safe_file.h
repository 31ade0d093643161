#pragma once

#include <string>

// Every file the game writes goes through here, so that a crash, a full disk, a size limit or a
// read-only folder never leaves a file half written. The new contents go to a temporary file in
// the same folder, which then takes the file's name. A write the system refuses is a failed write
// like any other: the temporary file is removed, the old file stays as it was, and errno says why.

// Replaces the file at `path` with `contents`. Returns whether the file now holds `contents`.
bool replace_file(const std::string& path, const std::string& contents);

// Makes a new file at `path` holding `contents`; fails when the name is already taken, so that it
// never replaces another file.
bool create_new_file(const std::string& path, const std::string& contents);

// replace_file, and when it fails, one line on stderr naming `what` could not be saved, where,
// and why. The game goes on either way.
bool save_file(const std::string& path, const std::string& contents, const char* what);

// That one line, for a save that failed (with errno still telling why).
void tell_failed_save(const char* what, const std::string& path);
