/*
 * Collects a screen's drawing in a bitmap the object owns until its destructor.
 */
#include "ui/screen_panel.h"

#include <allegro.h>

#include "ui/panel.h"
#include "ui/text.h"

Screen_panel::Screen_panel() : bitmap_(create_bitmap(width, height)) {
  clear_to_color(bitmap_, black());
}

Screen_panel::~Screen_panel() {
  destroy_bitmap(bitmap_);
}

void Screen_panel::show() {
  // Black is not the mask colour, so blank areas are copied too and cover the previous pass.
  masked_blit(bitmap_, screen, 0, 0, panel_left, panel_top, width, height);
  clear_to_color(bitmap_, black());
}
