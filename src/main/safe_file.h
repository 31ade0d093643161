#pragma once

#include <string>

// Replaces the file at `path` with `contents` so that a crash, a full disk or a failed write
// never leaves it half written: the new contents go to a temporary file in the same folder,
// which is then renamed over the old file. On any failure the old file stays as it was and the
// temporary file is removed. Returns whether the file now holds `contents`.
bool replace_file(const std::string& path, const std::string& contents);
