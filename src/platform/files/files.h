#pragma once

#include <fstream>
#include <string>
#include <vector>

// Looking at folders and files without ever throwing: a folder that cannot be read (missing, a
// loop of links, no permission) simply has nothing in it, and a file that cannot be looked at is
// not there.

// The names of the regular files in `folder` (links to regular files count), in no order.
std::vector<std::string> regular_files_in(const std::string& folder);

// Whether `path` is a regular file, following links. A FIFO, a device or a folder is not: the
// game reads only regular files, so that nothing it opens can make it wait for ever.
bool is_regular_file(const std::string& path);

// Whether anything at all is at `path` (a dangling link counts).
bool path_taken(const std::string& path);

// Opens `path` for reading when it is a regular file. Anything else reads as a missing file: the
// stream is not open.
std::ifstream open_regular_file(const std::string& path, std::ios::openmode mode = std::ios::in);

// Whether a new file can be made in `folder`, tried with a file that is removed again. When not,
// errno says why.
bool folder_writable(const std::string& folder);
