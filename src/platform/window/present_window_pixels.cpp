#include <SDL.h>

#include <algorithm>

#include <sys/mman.h>

#include "platform/ground/drawing.h"
#include "platform/window/enlarge.h"
#include "platform/window/present_path.h"

namespace {

// The window's pixels as last seen: a window resized by the desktop gets a new set.
struct Target {
  SDL_Surface* surface = nullptr;
  int width = 0;
  int height = 0;
  int scale = 1;
  int left = 0;
  int top = 0;
};

// Maps the window's pixels in one call where the kernel can, instead of a fault for each page.
void map_in(SDL_Surface* surface) {
#ifdef MADV_POPULATE_WRITE
  const auto start = reinterpret_cast<uintptr_t>(surface->pixels);
  const uintptr_t page = 4096;
  const uintptr_t first = start / page * page;
  const uintptr_t end = start + static_cast<uintptr_t>(surface->pitch) * surface->h;
  madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
#else
  (void)surface;
#endif
}

// Black wherever the picture does not cover the window (in full screen, or a window the desktop
// made larger): a window's new pixels are undefined.
void blacken_around(SDL_Surface* surface, const SDL_Rect& picture) {
  const Uint32 black = SDL_MapRGB(surface->format, 0, 0, 0);
  const int right = picture.x + picture.w;
  const int bottom = picture.y + picture.h;
  const SDL_Rect around[] = {{0, 0, surface->w, picture.y},
                             {0, bottom, surface->w, surface->h - bottom},
                             {0, picture.y, picture.x, picture.h},
                             {right, picture.y, surface->w - right, picture.h}};
  for (const SDL_Rect& part : around) {
    if (part.w > 0 && part.h > 0) {
      SDL_FillRect(surface, &part, black);
    }
  }
}

class Window_pixels_path : public Present_path {
 public:
  explicit Window_pixels_path(SDL_Window* window) : window_(window) {}
  ~Window_pixels_path() override { SDL_FreeSurface(wrapped_); }
  Window_pixels_path(const Window_pixels_path&) = delete;
  Window_pixels_path& operator=(const Window_pixels_path&) = delete;

  // The window's pixels are new memory, shared with the X server, which both sides fault in page
  // by page when they first touch it: at scale 3 that made the first present take longer than
  // all of the game's loading. Mapped in here and shown once while the game loads, they are
  // ready for the first picture. New memory comes zeroed from the system: black already.
  void prepare(std::mutex& video) override {
    std::lock_guard<std::mutex> lock(video);
    SDL_Surface* surface = SDL_GetWindowSurface(window_);
    if (surface == nullptr) {
      return;
    }
    map_in(surface);
    SDL_UpdateWindowSurface(window_);
    blackened_ = surface;
  }

  void present(const Picture_to_show& picture, std::mutex& video) override {
    Target now;
    {
      std::lock_guard<std::mutex> lock(video);
      now.surface = SDL_GetWindowSurface(window_);
      if (now.surface == nullptr) {
        return;
      }
      now.width = now.surface->w;
      now.height = now.surface->h;
    }
    now.scale = std::max(1, std::min(now.width / picture_width, now.height / picture_height));
    now.left = std::max(0, (now.width - picture_width * now.scale) / 2);
    now.top = std::max(0, (now.height - picture_height * now.scale) / 2);
    const bool new_target = now.surface != target_.surface || now.width != target_.width ||
                            now.height != target_.height;
    target_ = now;
    const bool whole = picture.whole || new_target;
    const int first = whole ? 0 : picture.first_row;
    const int rows = whole ? picture_height : picture.rows;
    if (new_target && now.surface != blackened_) {
      map_in(now.surface);
      blacken_around(now.surface,
                     {now.left, now.top, picture_width * now.scale, picture_height * now.scale});
    }
    blackened_ = nullptr;
    draw(picture.pixels, first, rows);
    const int visible_width = std::min(picture_width * now.scale, now.width - now.left);
    const int visible_height = std::min(rows * now.scale, now.height - now.top - first * now.scale);
    SDL_Rect shown = whole ? SDL_Rect{0, 0, now.width, now.height}
                           : SDL_Rect{now.left, now.top + first * now.scale, visible_width,
                                      std::max(0, visible_height)};
    std::lock_guard<std::mutex> lock(video);
    // The window may have changed size meanwhile (a switch to or from full screen): its pixels
    // drawn here are then gone, and the next present, which the new size asks for, draws anew.
    if (SDL_GetWindowSurface(window_) != now.surface) {
      target_ = Target{};
      return;
    }
    SDL_UpdateWindowSurfaceRects(window_, &shown, 1);
  }

  std::string name() const override { return "enlarged into the window"; }

 private:
  // The rows enlarged into the window's pixels: copied as they are where the window keeps the
  // picture's own pixel format, converted by SDL otherwise (a desktop of 16 or 24 bits).
  void draw(const uint32_t* pixels, int first, int rows) {
    SDL_Surface* surface = target_.surface;
    const bool fits =
        picture_width * target_.scale <= surface->w && picture_height * target_.scale <= surface->h;
    if (surface->format->format == SDL_PIXELFORMAT_RGB888 && fits) {
      auto* origin = static_cast<uint8_t*>(surface->pixels) +
                     static_cast<size_t>(target_.top) * surface->pitch +
                     static_cast<size_t>(target_.left) * 4;
      enlarge_rows(pixels, picture_width * 4, picture_width, first, rows, target_.scale, origin,
                   surface->pitch);
      return;
    }
    SDL_FreeSurface(wrapped_);
    wrapped_ = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels), picture_width,
                                                  picture_height, 32, picture_width * 4,
                                                  SDL_PIXELFORMAT_RGB888);
    if (wrapped_ == nullptr) {
      return;
    }
    SDL_Rect from{0, first, picture_width, rows};
    SDL_Rect to{target_.left, target_.top + first * target_.scale, picture_width * target_.scale,
                rows * target_.scale};
    SDL_BlitScaled(wrapped_, &from, surface, &to);
  }

  SDL_Window* window_;
  Target target_;
  SDL_Surface* wrapped_ = nullptr;
  SDL_Surface* blackened_ = nullptr;  // the window's pixels as `prepare` left them, all black
};

}  // namespace

std::unique_ptr<Present_path> window_pixels_path(SDL_Window* window, std::mutex& video,
                                                 bool even_without) {
  if (!even_without) {
    std::lock_guard<std::mutex> lock(video);
    if (SDL_GetWindowSurface(window) == nullptr) {
      return nullptr;
    }
  }
  return std::make_unique<Window_pixels_path>(window);
}
