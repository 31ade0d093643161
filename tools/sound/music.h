#pragma once

#include "sequencer.h"

// The game's three pieces of music, each a loop of a minute or more.
//   the menu   C major, 120 beats a minute: a short heroic call that the missions quote
//   THE BASE   E minor, 140: driving and tense
//   ISLES      G major, 140: wider and brighter; its bars 21 to 28 vary the menu's call
Piece menu_piece();
Piece base_piece();
Piece isles_piece();

struct Music_recipe {
  const char* file_name;
  const char* what;
  Piece (*score)();
};

inline const Music_recipe music_catalogue[] = {
    {"music_menu.ogg", "the menu's theme", menu_piece},
    {"music_base.ogg", "the flight over THE BASE", base_piece},
    {"music_isles.ogg", "the flight over ISLES", isles_piece},
};

// The average loudness every piece is mixed to, in dB under full scale: well under the effects,
// which peak a few dB under full scale, so that they stand out of the music.
constexpr double music_rms_db = -17.0;
