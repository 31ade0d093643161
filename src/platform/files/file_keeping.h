#pragma once

#include <string>

// What keeping a saved file whole takes on this system, under the one way of saving in
// safe_file.cpp (a temporary file beside the saved one, which then takes its name). The desktop's
// ways are in file_keeping_desktop.cpp, the browser's in file_keeping_web.cpp.

// Before a temporary file is written.
void before_writing();

// Makes the written temporary file `fd` the player's and puts it on the disk; false (errno
// telling why) when it could not be.
bool settle_written(int fd);

// Gives `temporary` the name `path`, which nobody may hold yet; false (errno telling why) when
// the name is taken or could not be given. The temporary file stays where it was then.
bool take_free_name(const std::string& temporary, const std::string& path);

// After a file was saved whole.
void after_saving();
