/*
 * Draws formatted text and mixes colours at each call, as makecol packs them for the current
 * colour depth.
 */
#include "ui/text.h"

#include <allegro.h>

#include <cstdarg>
#include <cstdio>

void print_text(BITMAP* target, int x, int y, int colour, const char* format, ...) {
  char line[512];
  va_list args;
  va_start(args, format);
  // A longer line is cut to 511 characters.
  vsnprintf(line, sizeof line, format, args);
  va_end(args);
  textout_ex(target, font, line, x, y, colour, black());
}

std::string drawable_text(const std::string& text, size_t most) {
  std::string shown;
  for (const char c : text) {
    shown += c >= ' ' && c <= '~' ? c : '?';
  }
  if (shown.size() > most) {
    // The dots count within the limit: at 200, a longer text keeps 197 characters.
    shown.resize(most >= 3 ? most - 3 : 0);
    shown += "...";
  }
  return shown;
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
