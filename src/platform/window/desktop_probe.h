#pragma once

// What the desktop SDL's video has opened can do, as far as can be told without starting OpenGL
// or opening a window: starting OpenGL alone takes longer than the game's whole start-up where it
// runs in software.

struct Desktop_facts {
  // Its X server offers direct rendering (DRI2, DRI3) or NVIDIA's own GLX: OpenGL may run on a
  // GPU. Where it cannot, SDL's renderer would scale the picture in software, at a high cost.
  bool may_have_gpu = true;
  // A window manager that makes windows full screen runs (one that says it supports
  // _NET_WM_STATE_FULLSCREEN). Without one, SDL's full screen leaves the window as it was.
  bool window_manager_full_screen = true;
};

// The facts of the desktop SDL's video driver is on. Other video drivers than X11 are given the
// benefit of the doubt.
Desktop_facts probe_desktop();

// Whether an OpenGL renderer's name (GL_RENDERER) is a rasteriser in software.
bool software_gl_renderer(const char* name);
