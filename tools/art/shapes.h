#pragma once

#include "canvas.h"

// Colours of an aircraft, lit from the top-left.
struct Aircraft_colours {
  Rgb body;
  Rgb light;  // the sunlit side
  Rgb shade;  // the side away from the light
  Rgb canopy;
  Rgb edge;  // outline
};

// The player's swept-wing jet seen from above, nose up, centred on (cx, cy). At scale 1 it spans
// about 80 x 60 pixels.
void draw_player_jet(BITMAP* target, int cx, int cy, double scale, const Aircraft_colours& c);
