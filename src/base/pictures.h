#pragma once

struct BITMAP;

// Loads a picture with Allegro's BMP loader and the default palette, when its header is sound;
// returns nullptr, quietly, when the file is missing, not a regular file or damaged.
BITMAP* load_checked_bmp(const char* path);

// Loads a picture with Allegro's BMP loader and the default palette. When the file is missing
// or damaged it tells the player which file, in plain words, and returns nullptr.
BITMAP* load_picture(const char* path);

// True once any picture has failed to load in this run.
bool missing_picture_reported();

// Forgets earlier failures (for tests that run the game more than once).
void forget_missing_pictures();
