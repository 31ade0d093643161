#pragma once

#include <allegro.h>

// Every picture the game loads, by file name, with the recipe that draws it.
struct Picture_recipe {
  const char* file_name;
  BITMAP* (*draw)();
};

extern const Picture_recipe catalogue[];
extern const int catalogue_size;
