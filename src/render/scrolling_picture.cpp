#include "render/scrolling_picture.h"

#include <allegro.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr int width = 640;
constexpr int height = 480;

// Whether blit() would copy the whole of `from` to `target` row by row as it is: a memory
// bitmap of the same depth, at least as large, clipped nowhere within the copy.
bool copied_row_by_row(BITMAP* from, BITMAP* target) {
  return is_memory_bitmap(target) && bitmap_color_depth(target) == bitmap_color_depth(from) &&
         target->w >= from->w && target->h >= from->h &&
         (!target->clip ||
          (target->cl <= 0 && target->ct <= 0 && target->cr >= from->w && target->cb >= from->h));
}

}  // namespace

Scrolling_picture::Scrolling_picture() : picture_(create_bitmap(width, height)) {}

Scrolling_picture::~Scrolling_picture() {
  if (picture_ != nullptr) {
    destroy_bitmap(picture_);
  }
}

void Scrolling_picture::move_down() {
  std::rotate(picture_->line, picture_->line + height - 1, picture_->line + height);
}

void Scrolling_picture::clip(int left, int top, int right, int bottom) {
  set_clip_rect(picture_, left, top, right, bottom);
}

void Scrolling_picture::clip_whole() {
  set_clip_rect(picture_, 0, 0, width - 1, height - 1);
}

void Scrolling_picture::copy_to(BITMAP* target) const {
  if (!copied_row_by_row(picture_, target)) {
    blit(picture_, target, 0, 0, 0, 0, width, height);
    return;
  }
  // The same copy as blit's, without its look-up of each row through the bitmaps' drivers.
  const size_t row_bytes =
      static_cast<size_t>(width) * static_cast<size_t>((bitmap_color_depth(picture_) + 7) / 8);
  for (int y = 0; y < height; ++y) {
    std::memcpy(target->line[y], picture_->line[y], row_bytes);
  }
}
