#include "render/sea_memory.h"

#include <allegro.h>

#include <algorithm>

#include "base/game_state.h"
#include "render/sea.h"

namespace {

constexpr int width = 640;
constexpr int height = 480;

Sea_memory* kept = nullptr;

// A rectangle of the screen, its edges included.
struct Area {
  int left;
  int top;
  int right;
  int bottom;
};

constexpr Area whole_screen{0, 0, width - 1, height - 1};

// Whether the picture a wave shows in this frame reaches into `area`.
bool overlaps(const Wave& wave, const Area& area) {
  const BITMAP* picture = wave.pictures[wave.frame];
  return wave.x <= area.right && wave.y <= area.bottom && wave.x + picture->w > area.left &&
         wave.y + picture->h > area.top;
}

// The sea of this frame within `area`: the blue, then the waves and the islands over it, as the
// frame draws them whole.
void draw_sea(Scrolling_picture& sea, const Area& area, const std::vector<const Wave*>& waves,
              BITMAP** table) {
  sea.clip(area.left, area.top, area.right, area.bottom);
  BITMAP* on = sea.bitmap();
  clear_to_color(on, makecol(0, 0, 255));
  for (const Wave* wave : waves) {
    if (overlaps(*wave, area)) {
      draw_wave(*wave, on);
    }
  }
  draw_isles(on, table);
}

}  // namespace

Sea_memory::Sea_memory() {
  // Without room for it, the frames draw their sea whole.
  if (sea_.bitmap() != nullptr) {
    kept = this;
  }
}

Sea_memory::~Sea_memory() {
  if (kept == this) {
    kept = nullptr;
  }
}

void Sea_memory::draw(BITMAP* target, Wave* waves, int count, BITMAP** table) {
  const size_t waves_known = shown_.size();
  shown_.resize(static_cast<size_t>(count), nullptr);
  if (waves_known != shown_.size()) {
    remembered_ = false;
  }
  // Only the waves on the screen are drawn anywhere; the rest are passed over, as clipping would.
  in_view_.clear();
  for (int w = 0; w < count; ++w) {
    if (overlaps(waves[w], whole_screen)) {
      in_view_.push_back(&waves[w]);
    }
  }
  if (remembered_) {
    // The last frame's top row is this frame's second: the new one goes in above it.
    sea_.move_down();
    draw_sea(sea_, {0, 0, width - 1, 0}, in_view_, table);
    // Where a wave shows another picture than it did, everything there is drawn again: the
    // waves under and over it and the islands. The old picture stood at the same place, one row
    // lower with the rest; both fit in the larger of the two.
    for (int w = 0; w < count; ++w) {
      const Wave& wave = waves[w];
      const BITMAP* picture = wave.pictures[wave.frame];
      const BITMAP* before = shown_[static_cast<size_t>(w)];
      if (picture == before || before == nullptr) {
        continue;
      }
      const Area area{wave.x, wave.y, wave.x + std::max(picture->w, before->w) - 1,
                      wave.y + std::max(picture->h, before->h) - 1};
      if (area.left < width && area.top < height && area.right >= 0 && area.bottom >= 0) {
        draw_sea(sea_, area, in_view_, table);
      }
    }
  } else {
    draw_sea(sea_, whole_screen, in_view_, table);
  }
  sea_.clip_whole();
  sea_.copy_to(target);

  for (int w = 0; w < count; ++w) {
    shown_[static_cast<size_t>(w)] = waves[w].pictures[waves[w].frame];
    move_wave_on(waves[w]);
  }
  move_isles_on();
  remembered_ = stop != rewind_signal;
}

Sea_memory* kept_sea_memory() {
  return kept;
}
