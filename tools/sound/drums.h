#pragma once

#include <string>

#include "canvas.h"

// The drum kit, by the names a drum part is written in:
//   K  kick         S  snare        s  a ghost of the snare, quieter
//   H  closed hat   h  a softer hat O  open hat
//   C  crash        T  low tom      t  high tom
// Every strike of a drum is the same sound, as on the chips, so a groove stays even.
int drum_of(const std::string& name);

void play_drum(int drum, double level, long start, Canvas& out);

// How long a strike of the drum sounds, in seconds.
double drum_seconds(int drum);
