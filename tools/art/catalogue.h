#pragma once

#include <allegro.h>

// Every picture the game loads, by file name, with the recipe that draws it and the group it
// is shown under on the contact sheet.
struct Picture_recipe {
  const char* file_name;
  BITMAP* (*draw)();
  const char* group;
};

extern const Picture_recipe catalogue[];
extern const int catalogue_size;
