#include "platform/window/x11_window.h"

#include <emscripten.h>

#include "platform/window/full_screen.h"

// A page's canvas is no X11 window, but the page stands where X11's window manager stands on the
// desktop: full screen is the browser's own, asked of the page (packaging/web/page.js). The
// canvas keeps its size and the browser enlarges it; SDL's own full screen would resize the
// canvas under its renderer, which then shows nothing until the next picture, and that stretched.
// So the game opens and switches its window here as it does on X11, through these.
// Its names on Module, shared with the page: packaging/web/page_contract.md.

bool x11_video() {
  return true;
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
  // A page may go full screen only within a key or a click of the player's: the first one.
  return EM_ASM_INT({
           if (!Module.velmoFullScreenAtFirstGesture) {
             return 0;
           }
           Module.velmoFullScreenAtFirstGesture();
           return 1;
         }) != 0;
}

// The page tells the game each time the browser's full screen comes or goes, whoever asked for
// it: the page's button, the browser's own keys or its Esc, or the game itself (which then finds
// it as it left it).
extern "C" EMSCRIPTEN_KEEPALIVE void velmo_page_full_screen(int full_screen) {
  full_screen_changed_outside(full_screen != 0);
}

bool x11_place_window(SDL_Window*, int, int, int, int) {
  return false;
}
