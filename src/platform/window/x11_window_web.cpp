#include "platform/window/x11_window.h"

#include <emscripten.h>

// A page's canvas is no X11 window, but the page stands where the window manager stands on the
// desktop: full screen is the browser's own, asked of the page (packaging/web/page.js). The
// canvas keeps its 640 x 480 and the browser enlarges it; SDL's own full screen would resize the
// canvas under its renderer, which then shows nothing until the next picture, and that stretched.

bool x11_video() {
  return false;
}

bool x11_ask_full_screen(SDL_Window*, bool full_screen) {
  return EM_ASM_INT(
             {
               if (!Module.velmoFullScreen) {
                 return 0;
               }
               Module.velmoFullScreen($0 != 0);
               return 1;
             },
             full_screen) != 0;
}

bool x11_mark_full_screen(SDL_Window*) {
  return false;
}

bool x11_place_window(SDL_Window*, int, int, int, int) {
  return false;
}
