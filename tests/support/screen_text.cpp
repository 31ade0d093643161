/*
 * Checks text on a frame by its pixels, within character cells 8 pixels high. Expected text is
 * drawn on a black bitmap of the frame's colour depth, so the background has to match as well as
 * the letters. Empty text matches anywhere.
 */
#include "support/screen_text.h"

#include <allegro.h>

#include "ui/text.h"

std::string text_difference(BITMAP* frame, int x, int y, const std::string& text, int colour) {
  const int width = static_cast<int>(text.size()) * char_width;
  if (width == 0) {
    return "";
  }
  // Draw the expected text the way the game does and compare it pixel by pixel.
  BITMAP* expected = create_bitmap_ex(bitmap_color_depth(frame), width, 8);
  clear_to_color(expected, makecol_depth(bitmap_color_depth(frame), 0, 0, 0));
  print_text(expected, 0, 0, colour, "%s", text.c_str());
  std::string difference;
  // Going column by column makes the reported character the leftmost one that differs; the loop
  // stops once difference is filled.
  for (int cx = 0; cx < width && difference.empty(); ++cx) {
    for (int cy = 0; cy < 8; ++cy) {
      if (getpixel(frame, x + cx, y + cy) != getpixel(expected, cx, cy)) {
        difference = "character " + std::to_string(cx / char_width) + " ('" +
                     text.substr(static_cast<size_t>(cx / char_width), 1) + "') of \"" + text +
                     "\" at (" + std::to_string(x) + ", " + std::to_string(y) + ") differs";
        break;
      }
    }
  }
  destroy_bitmap(expected);
  return difference;
}

bool cells_blank(BITMAP* frame, int x, int y, int columns) {
  const int black_pixel = makecol_depth(bitmap_color_depth(frame), 0, 0, 0);
  for (int cx = 0; cx < columns * char_width; ++cx) {
    for (int cy = 0; cy < 8; ++cy) {
      // getpixel gives -1 outside the bitmap, so cells beyond the frame's edge do not count as
      // blank.
      if (getpixel(frame, x + cx, y + cy) != black_pixel) {
        return false;
      }
    }
  }
  return true;
}
