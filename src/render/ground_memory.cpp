#include "render/ground_memory.h"

#include <allegro.h>

#include "base/game_state.h"

namespace {

constexpr int width = 640;

Ground_memory* kept = nullptr;

}  // namespace

Ground_memory::Ground_memory() {
  // Without room for it, the frames draw their ground whole.
  if (ground_.bitmap() != nullptr) {
    kept = this;
  }
}

Ground_memory::~Ground_memory() {
  if (kept == this) {
    kept = nullptr;
  }
}

void Ground_memory::draw(BITMAP* target, const std::function<void(BITMAP*)>& draw_ground) {
  if (remembered_) {
    // The last frame's top row is this frame's second: the new one goes in above it.
    ground_.move_down();
    ground_.clip(0, 0, width - 1, 0);
    draw_ground(ground_.bitmap());
    ground_.clip_whole();
  } else {
    draw_ground(ground_.bitmap());
  }
  remembered_ = stop != rewind_signal;
  ground_.copy_to(target);
}

Ground_memory* kept_ground_memory() {
  return kept;
}
