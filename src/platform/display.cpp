#include "platform/display.h"

#include <allegro.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

// The presentation in force; all empty while the game draws straight into the window.
struct Presentation {
  BITMAP* picture = nullptr;  // what the game draws into: `screen`
  BITMAP* target = nullptr;   // the real screen
  BITMAP* shown = nullptr;    // a copy of the picture as last presented
  int scale = 1;
  int left = 0;
  int top = 0;
  bool owns_picture = false;  // made here (and freed here)
  bool first = true;          // nothing presented yet: everything is new
};

Presentation presentation;

void end_presentation() {
  if (presentation.shown != nullptr) {
    destroy_bitmap(presentation.shown);
  }
  if (presentation.owns_picture) {
    screen = presentation.target;
    destroy_bitmap(presentation.picture);
  }
  presentation = Presentation{};
}

void begin_presentation(BITMAP* picture, BITMAP* target, int scale, int left, int top,
                        bool owns_picture) {
  end_presentation();
  presentation.picture = picture;
  presentation.target = target;
  presentation.shown = create_bitmap(picture_width, picture_height);
  presentation.scale = scale;
  presentation.left = left;
  presentation.top = top;
  presentation.owns_picture = owns_picture;
  presentation.first = true;
}

// Rows whose pixels differ from those last presented.
bool row_changed(int y) {
  const size_t bytes = static_cast<size_t>(picture_width) *
                       static_cast<size_t>(bitmap_color_depth(presentation.picture) / 8);
  return std::memcmp(presentation.picture->line[y], presentation.shown->line[y], bytes) != 0;
}

// Keeps the picture in a memory bitmap and presents it on the real screen, which the game no
// longer sees.
bool keep_screen_aside(int scale, int left, int top) {
  BITMAP* picture = create_bitmap(picture_width, picture_height);
  if (picture == nullptr) {
    return false;
  }
  clear_to_color(screen, makecol(0, 0, 0));
  clear_to_color(picture, makecol(0, 0, 0));
  begin_presentation(picture, screen, scale, left, top, true);
  screen = picture;
  // Whatever way the program ends, the library gets its screen back before it shuts down.
  static bool registered = false;
  if (!registered) {
    registered = true;
    std::atexit(close_display);
  }
  return true;
}

// The largest whole factor by which the picture fits into width x height.
int largest_fit(int width, int height) {
  return std::max(1, std::min(width / picture_width, height / picture_height));
}

}  // namespace

bool open_display(bool full_screen, int scale) {
  int desktop_width = 0;
  int desktop_height = 0;
  const bool desktop_known = get_desktop_resolution(&desktop_width, &desktop_height) == 0 &&
                             desktop_width > 0 && desktop_height > 0;
  if (full_screen && desktop_known &&
      set_gfx_mode(GFX_AUTODETECT_FULLSCREEN, desktop_width, desktop_height, 0, 0) == 0) {
    const int fit = largest_fit(desktop_width, desktop_height);
    return keep_screen_aside(fit, (desktop_width - picture_width * fit) / 2,
                             (desktop_height - picture_height * fit) / 2);
  }
  // A window, at the scale asked for or the largest the desktop has room for.
  if (desktop_known) {
    scale = std::min(scale, largest_fit(desktop_width, desktop_height));
  }
  scale = std::max(1, scale);
  if (set_gfx_mode(GFX_AUTODETECT_WINDOWED, picture_width * scale, picture_height * scale, 0, 0) !=
      0) {
    if (scale == 1 ||
        set_gfx_mode(GFX_AUTODETECT_WINDOWED, picture_width, picture_height, 0, 0) != 0) {
      return false;
    }
    scale = 1;
  }
  return scale == 1 || keep_screen_aside(scale, 0, 0);
}

int display_scale() {
  return presentation.picture != nullptr ? presentation.scale : 1;
}

void present() {
  if (presentation.picture == nullptr) {
    return;
  }
  // Only the band of rows that changed is enlarged: an idle menu costs a comparison.
  int first = -1;
  int last = -1;
  for (int y = 0; y < picture_height; ++y) {
    if (presentation.first || row_changed(y)) {
      if (first < 0) {
        first = y;
      }
      last = y;
    }
  }
  presentation.first = false;
  if (first < 0) {
    return;
  }
  const int rows = last - first + 1;
  const int s = presentation.scale;
  stretch_blit(presentation.picture, presentation.target, 0, first, picture_width, rows,
               presentation.left, presentation.top + first * s, picture_width * s, rows * s);
  blit(presentation.picture, presentation.shown, 0, first, 0, first, picture_width, rows);
}

void close_display() {
  end_presentation();
}

void present_onto(BITMAP* picture, BITMAP* target, int scale, int left, int top) {
  begin_presentation(picture, target, scale, left, top, false);
}
