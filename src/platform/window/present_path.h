#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

struct SDL_Window;

// The two ways the presenting thread shows the picture: SDL's renderer, which scales it on the
// GPU, or the window's own pixels, into which the picture is enlarged here. Both run on the
// presenting thread only, and take `video` around every SDL call that the event pump on the
// game's thread must not meet halfway.

// A picture to show: picture_width x picture_height pixels of 0x00RRGGBB, row after row, and the
// rows that changed since the last one shown.
struct Picture_to_show {
  const uint32_t* pixels = nullptr;
  int first_row = 0;
  int rows = 0;
  bool whole = true;  // show everything again, whatever changed
};

class Present_path {
 public:
  virtual ~Present_path() = default;
  virtual void present(const Picture_to_show& picture, std::mutex& video) = 0;
  // Called once before the first picture, while the game still loads: whatever the first present
  // would otherwise wait for is done here.
  virtual void prepare(std::mutex& /*video*/) {}
  // "renderer opengl", "enlarged into the window", …
  virtual std::string name() const = 0;
};

// SDL's renderer for `window`, on the GPU; nullptr where the renderer would only scale in software
// (unless `any_renderer`: the player asked SDL for a renderer by name).
std::unique_ptr<Present_path> renderer_path(SDL_Window* window, bool vsync, bool any_renderer,
                                            std::mutex& video);

// The window's own pixels, the picture enlarged into them by whole pixels; nullptr where the video
// driver has no pixels of a window to give (Wayland: SDL would only make them from a renderer),
// unless `even_without` (the last way left, which then shows nothing and costs nothing).
std::unique_ptr<Present_path> window_pixels_path(SDL_Window* window, std::mutex& video,
                                                 bool even_without = false);
