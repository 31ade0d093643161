/*
 * Keeps one streaming texture of the picture's size and lets SDL's renderer scale it to the
 * window. The factory creates renderer and texture under the video lock, turns down a software
 * renderer unless any will do, and hands both to the path object, which owns them from then on.
 * Each present uploads the changed rows, then draws the complete texture.
 */
#include <SDL.h>

#include <cstring>

#include "platform/ground/drawing.h"
#include "platform/window/desktop_probe.h"
#include "platform/window/present_path.h"

namespace {

bool runs_on_opengl(const char* renderer) {
  // A prefix match, so "opengles2" counts as well as "opengl".
  return std::strncmp(renderer, "opengl", 6) == 0;
}

class Renderer_path : public Present_path {
 public:
  Renderer_path(SDL_Renderer* renderer, SDL_Texture* texture)
      : renderer_(renderer), texture_(texture) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    name_ = info.name != nullptr ? info.name : "?";
  }
  ~Renderer_path() override {
    // The texture goes first: destroying the renderer would free it too.
    SDL_DestroyTexture(texture_);
    SDL_DestroyRenderer(renderer_);
  }
  Renderer_path(const Renderer_path&) = delete;
  Renderer_path& operator=(const Renderer_path&) = delete;

  void present(const Picture_to_show& picture, std::mutex& video) override {
    std::unique_lock<std::mutex> lock(video);
    const int first = picture.whole ? 0 : picture.first_row;
    const int rows = picture.whole ? picture_height : picture.rows;
    const SDL_Rect band{0, first, picture_width, rows};
    // The source starts at the band's first row: for row 10, 10 * picture_width pixels in. The
    // pitch is in bytes, four to a pixel.
    SDL_UpdateTexture(texture_, &band, picture.pixels + static_cast<size_t>(first) * picture_width,
                      picture_width * 4);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    // Cleared and drawn in full even for a small band, as the back buffer's contents are undefined
    // after a present.
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    if (runs_on_opengl(name_.c_str())) {
      // What the renderer keeps is done with; the swap, which may wait for the display's refresh,
      // needs nothing the event pump touches.
      SDL_RenderFlush(renderer_);
      lock.unlock();
      SDL_GL_SwapWindow(SDL_RenderGetWindow(renderer_));
    } else {
      // Here the lock stays held through the present, including any wait for vsync.
      SDL_RenderPresent(renderer_);
    }
  }

  std::string name() const override { return "renderer " + name_; }

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* texture_;
  std::string name_;
};

// Whether the renderer draws with the processor after all: SDL's own software renderer, or
// OpenGL on a software rasteriser.
bool renders_in_software(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || (info.flags & SDL_RENDERER_SOFTWARE) != 0) {
    return true;
  }
  if (!runs_on_opengl(info.name)) {
    return false;
  }
  using Get_string = const unsigned char* (*)(unsigned int);
  // Needs a current OpenGL context, which creating the renderer has left on this thread.
  const auto get_string = reinterpret_cast<Get_string>(SDL_GL_GetProcAddress("glGetString"));
  constexpr unsigned int gl_renderer = 0x1F01;
  return get_string == nullptr ||
         software_gl_renderer(reinterpret_cast<const char*>(get_string(gl_renderer)));
}

}  // namespace

std::unique_ptr<Present_path> renderer_path(SDL_Window* window, bool vsync, bool any_renderer,
                                            std::mutex& video) {
  std::lock_guard<std::mutex> lock(video);
  const Uint32 flags = (any_renderer ? 0u : static_cast<Uint32>(SDL_RENDERER_ACCELERATED)) |
                       (vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u);
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, flags);
  if (renderer == nullptr) {
    return nullptr;
  }
  if (!any_renderer && renders_in_software(renderer)) {
    // A window takes only one renderer, so this one must go before another can be made.
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  // Whole pixels only, centred on black: the picture stays sharp at every size.
  SDL_RenderSetLogicalSize(renderer, picture_width, picture_height);
  SDL_RenderSetIntegerScale(renderer, SDL_TRUE);
  // SDL reads this hint when a texture is created, so it must be set before the next call.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  SDL_Texture* texture = SDL_CreateTexture(
      renderer, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, picture_width, picture_height);
  if (texture == nullptr) {
    SDL_DestroyRenderer(renderer);
    return nullptr;
  }
  return std::make_unique<Renderer_path>(renderer, texture);
}
