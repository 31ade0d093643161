#pragma once

// A read-only screen of fixed lines in the menu panel, shown until ENTER.
struct Text_line {
  int y;
  const char* text;
};

// Blanks the panel, writes the lines at x = 50 in every pass until ENTER is down (or the pad's a
// or b goes down), then pauses 200 ms. The lines stay on the screen when it returns.
void show_text_until_enter(const Text_line* lines, int count);
