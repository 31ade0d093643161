#pragma once

#include <string>

// The folder this program was started from ("" when it cannot be told).
std::string program_folder();

// The browser build beside the program: BUILD/../web in a checkout (scripts/web-build.sh puts it
// in build/web, beside build/game), or PREFIX/share/velmo/web when installed. "" when neither has
// one.
std::string site_beside_program();
