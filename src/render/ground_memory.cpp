#include "render/ground_memory.h"

#include <allegro.h>

#include "base/game_state.h"

namespace {

constexpr int width = 640;
constexpr int height = 480;

Ground_memory* kept = nullptr;

}  // namespace

Ground_memory::Ground_memory()
    : rows_(create_bitmap(width, height)), new_row_(create_bitmap(width, 1)) {
  // Without room for it, the frames draw their ground whole.
  if (rows_ != nullptr && new_row_ != nullptr) {
    kept = this;
  }
}

Ground_memory::~Ground_memory() {
  if (kept == this) {
    kept = nullptr;
  }
  if (rows_ != nullptr) {
    destroy_bitmap(rows_);
  }
  if (new_row_ != nullptr) {
    destroy_bitmap(new_row_);
  }
}

void Ground_memory::draw(BITMAP* target, const std::function<void(BITMAP*)>& draw_ground) {
  if (remembered_) {
    // The last frame's top row is this frame's second: the new one goes in above it.
    top_ = (top_ + height - 1) % height;
    draw_ground(new_row_);
    blit(new_row_, rows_, 0, 0, 0, top_, width, 1);
  } else {
    top_ = 0;
    draw_ground(rows_);
  }
  remembered_ = stop != rewind_signal;
  blit(rows_, target, 0, top_, 0, 0, width, height - top_);
  if (top_ > 0) {
    blit(rows_, target, 0, 0, 0, height - top_, width, top_);
  }
}

Ground_memory* kept_ground_memory() {
  return kept;
}
