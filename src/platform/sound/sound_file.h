#pragma once

#include <string>
#include <vector>

// Sound files are read whole, in one read, and checked in memory by their own readers: a file is
// outside input like any other, and its chunks or pages are walked once, whatever they say.

// The largest sound file the game takes: some minutes of music, far beyond its own.
constexpr long most_sound_bytes = 32L * 1024 * 1024;

enum class Sound_file { read, missing, damaged };

// Reads `path` (as game_file() finds it) into `bytes`. Only a regular file is read (a FIFO would
// hold the start-up); one that is empty or larger than most_sound_bytes is damaged.
Sound_file read_sound_file(const std::string& path, std::vector<unsigned char>& bytes);
