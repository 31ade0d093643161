/*
 * Blanks the panel directly on the screen, 384 x 292 pixels, since rectfill includes both corners.
 */
#include "ui/panel.h"

#include <allegro.h>

#include "ui/text.h"

void clear_disp() {
  rectfill(screen, panel_left, panel_top, panel_right, panel_bottom, black());
}
