#pragma once

struct SDL_Window;

// The game's window on X11, changed through Xlib itself. SDL 2.26 waits after each change of a
// window's state, place or size for the window manager to act on it: 10 ms at the least and up
// to 100 ms, far longer than a flight's rest at the higher game speeds. These ask and return; the
// window's new size reaches SDL as the X server's events, through the event pump, as any other
// change of size does. Each returns false, and does nothing, where the window is not an X11
// window (SDL's own calls serve there). Called on the game's thread, with the video lock held
// where the presenting thread may be at the window. (In the browser, page_full_screen_web.cpp:
// the page's full screen, the page standing where X11's window manager stands.)

// Whether SDL's video runs on X11.
bool x11_video();

// Asks the window manager to put the mapped `window` in full screen, or to take it out.
bool x11_ask_full_screen(SDL_Window* window, bool full_screen);

// Marks `window`, not yet shown, as wanting full screen: the window manager shows it so.
bool x11_mark_full_screen(SDL_Window* window);

// Moves and sizes `window` at once: on an X server without a window manager, nothing comes
// between.
bool x11_place_window(SDL_Window* window, int x, int y, int width, int height);
