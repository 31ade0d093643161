/*
 * Shades a picture from a bitmap of part numbers, where 0 is empty and a higher number lies on
 * top. Callers draw on the layer after begin; starting the next part or painting closes the
 * current one, which records its row ends and pieces. Painting then turns number, recorded shape
 * and neighbours into a colour for each covered pixel.
 */
#include "part_map.h"

#include <algorithm>
#include <cmath>

Part_map::Part_map(int w, int h, int mirror_column)
    : ids_(create_bitmap(w, h)),
      mirror_column_(mirror_column),
      row_left_(static_cast<size_t>(w * h)),
      row_right_(static_cast<size_t>(w * h)),
      piece_(static_cast<size_t>(w * h)) {
  clear_to_color(ids_, 0);
}

Part_map::~Part_map() {
  destroy_bitmap(ids_);
}

void Part_map::begin(Rgb base, Finish finish, double rim) {
  // The old part must close before the push, because ink() is the number of parts and would
  // already name the new one.
  close_part();
  parts_.push_back({base, finish, rim});
  open_ = true;
}

int Part_map::id_at(int x, int y) const {
  if (x < 0 || y < 0 || x >= ids_->w || y >= ids_->h) {
    return 0;
  }
  return getpixel(ids_, x, y);
}

void Part_map::close_part() {
  if (!open_) {
    return;
  }
  open_ = false;
  const int id = ink();
  const int w = ids_->w;
  const int h = ids_->h;
  // Mirroring comes first so that the rows and pieces below include the copied half. With mirror
  // column 19, x = 17 lands on 21, and column 19 stays as drawn.
  if (mirror_column_ >= 0) {
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < mirror_column_; ++x) {
        const int to = 2 * mirror_column_ - x;
        if (to < w && getpixel(ids_, x, y) == id) {
          putpixel(ids_, to, y, id);
        }
      }
    }
  }
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w;) {
      if (getpixel(ids_, x, y) != id) {
        ++x;
        continue;
      }
      int end = x;
      while (end + 1 < w && getpixel(ids_, end + 1, y) == id) {
        ++end;
      }
      for (int k = x; k <= end; ++k) {
        // Later parts overwrite only the entries they cover, so a visible pixel keeps the ends its
        // own part had before anything hid some of it.
        row_left_[at(k, y)] = x;
        row_right_[at(k, y)] = end;
      }
      x = end + 1;
    }
  }
  // Each 4-connected piece of the part gets its own box.
  std::vector<bool> seen(static_cast<size_t>(w * h));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if (seen[at(x, y)] || getpixel(ids_, x, y) != id) {
        continue;
      }
      Box box{x, y, x, y};
      const int piece = static_cast<int>(pieces_.size());
      std::vector<std::pair<int, int>> todo{{x, y}};
      seen[at(x, y)] = true;
      while (!todo.empty()) {
        const auto [cx, cy] = todo.back();
        todo.pop_back();
        piece_[at(cx, cy)] = piece;
        box = {std::min(box.left, cx), std::min(box.top, cy), std::max(box.right, cx),
               std::max(box.bottom, cy)};
        const std::pair<int, int> next[] = {{cx - 1, cy}, {cx + 1, cy}, {cx, cy - 1}, {cx, cy + 1}};
        for (const auto& [nx, ny] : next) {
          // Outside the map id_at gives 0 while part numbers start at 1, so the test stops before
          // at() can form a bad index.
          if (id_at(nx, ny) == id && !seen[at(nx, ny)]) {
            seen[at(nx, ny)] = true;
            todo.push_back({nx, ny});
          }
        }
      }
      pieces_.push_back(box);
    }
  }
}

void Part_map::paint(BITMAP* target, int x0, int y0, double sheen) {
  close_part();
  const int w = ids_->w;
  const int h = ids_->h;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const int id = id_at(x, y);
      if (id <= 0 || id > static_cast<int>(parts_.size())) {
        continue;
      }
      const Part& part = parts_[static_cast<size_t>(id - 1)];
      Rgb c = part.base;
      if (part.finish == Finish::round) {
        const int left = row_left_[at(x, y)];
        // A run from 4 to 14 gives t = 0.3 at x = 7, where the light side hands over to the dark.
        // The max keeps a one-pixel run from dividing by zero.
        const double t = (x - left) / static_cast<double>(std::max(1, row_right_[at(x, y)] - left));
        c = t < 0.3 ? mix(lighter(part.base, 0.35), part.base, t / 0.3)
                    : mix(part.base, darker(part.base, 0.4), (t - 0.3) / 0.7);
      } else if (part.finish == Finish::dome) {
        const Box& b = pieces_[static_cast<size_t>(piece_[at(x, y)])];
        const double bw = std::max(1, b.right - b.left);
        const double bh = std::max(1, b.bottom - b.top);
        const double dx = (x - (b.left + 0.3 * bw)) / bw;
        const double dy = (y - (b.top + 0.3 * bh)) / bh;
        // The bright spot sits 30% in from the box's left and top; the far corner, at about 0.99 /
        // 0.85, is capped at 1.
        const double d = std::min(1.0, std::sqrt(dx * dx + dy * dy) / 0.85);
        c = d < 0.3 ? mix(lighter(part.base, 0.4), part.base, d / 0.3)
                    : mix(part.base, darker(part.base, 0.45), (d - 0.3) / 0.7);
      }
      // An edge is where this part lies over a part drawn before it, or over nothing.
      auto beneath = [&](int nx, int ny) { return id_at(nx, ny) < id; };
      // Light is tested first, so a pixel with edges on both sides gets the light rim.
      if (beneath(x - 1, y) || beneath(x, y - 1)) {
        c = lighter(c, part.rim);
      } else if (beneath(x + 1, y) || beneath(x, y + 1)) {
        c = darker(c, part.rim);
      }
      const double t = (static_cast<double>(x) / w + static_cast<double>(y) / h) / 2 - 0.5;
      c = t < 0 ? lighter(c, -t * sheen) : darker(c, t * sheen);
      putpixel(target, x0 + x, y0 + y, colour(c));
    }
  }
}
