#pragma once

#include <string>

// F12 on any screen and in a mission saves the picture on the screen as a PNG under
// screenshots/ of the working directory, numbered so that none is overwritten. The seam looks at
// F12 on every polling pass; no screen takes it as a key of its own.

constexpr const char* screenshots_folder = "screenshots";

// Saves a screenshot when F12 has gone down since the last look.
void take_screenshot_on_f12();

// Saves the picture now. Returns the file's path, or "" when it could not be saved (which is
// told on stderr and changes nothing else).
std::string save_screenshot();
