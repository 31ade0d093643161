#pragma once

#include <string>

// The game's pictures, which every flight flown again needs, found from where this program is,
// as the game finds its installed ones: beside it in a build folder (BUILD/pictures, made by the
// build's `pictures` target) or installed (PREFIX/share/velmo beside PREFIX/bin). "" when neither
// holds them.
std::string pictures_beside_program();

// Whether `folder` holds the game's pictures.
bool holds_pictures(const std::string& folder);
