#include "ui/text.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>

void print_text(BITMAP* target, int x, int y, int colour, const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  textout_ex(target, font, line, x, y, colour, black());
}

int white() {
  return makecol(255, 255, 255);
}

int black() {
  return makecol(0, 0, 0);
}

int gold() {
  return makecol(250, 204, 70);
}

int gold_shadow() {
  return makecol(170, 100, 20);
}
