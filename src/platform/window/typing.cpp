/*
 * Switches SDL's text input under the video lock, dropping what take_typed_text() returns before
 * the start and after the stop.
 */
#include "platform/window/typing.h"

#include <SDL.h>

#include <mutex>

#include "platform/input/typed_text.h"
#include "platform/window/video_lock.h"

void start_typing() {
  take_typed_text();
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    std::lock_guard<std::mutex> lock(video_lock());
    SDL_StartTextInput();
  }
}

void stop_typing() {
  if (SDL_WasInit(SDL_INIT_VIDEO) != 0) {
    std::lock_guard<std::mutex> lock(video_lock());
    SDL_StopTextInput();
  }
  take_typed_text();
}
