#pragma once

// Whether the window's own choices on the settings screen, its scale and vsync, do anything here.
// On the desktop the window opens at the scale chosen, with vsync or without. The browser's
// canvas keeps the picture's size, which the page enlarges itself, and the browser shows it at its
// own refresh: neither choice would change anything there (window_choices_web.cpp).
bool window_scale_and_vsync_apply();
