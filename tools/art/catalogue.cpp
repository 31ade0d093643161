#include "catalogue.h"

const Picture_recipe catalogue[] = {
    {"menu.bmp", draw_menu_picture},
};

const int catalogue_size = sizeof catalogue / sizeof catalogue[0];
