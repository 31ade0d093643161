#include "ui/pad_list.h"

#include <allegro.h>

#include <utility>

#include "platform/seam.h"
#include "ui/text.h"

namespace {

// In the panel's margin: the panel starts at x = 31, the texts at 50.
constexpr int marker_x = 36;
constexpr int marker_rows = 7;
// The arrow and its shadow, one pixel down and right, fill this box.
constexpr int marker_width = marker_rows + 1;
constexpr int marker_height = marker_rows + 1;

std::vector<Pad_mark*>& marks() {
  static std::vector<Pad_mark*> every;
  return every;
}

// An arrow pointing at the line, as tall as a capital letter and as wide, with a shadow as the
// title has.
void draw_marker(BITMAP* target, int y) {
  for (const auto& [offset, colour] : {std::pair{1, gold_shadow()}, std::pair{0, gold()}}) {
    for (int row = 0; row < marker_rows; ++row) {
      const int reach = 2 * (row <= marker_rows / 2 ? row : marker_rows - 1 - row);
      hline(target, marker_x + offset, y + row + offset, marker_x + offset + reach, colour);
    }
  }
}

void erase_marker(BITMAP* target, int y) {
  rectfill(target, marker_x, y, marker_x + marker_width - 1, y + marker_height - 1, black());
}

}  // namespace

Pad_mark::Pad_mark() {
  marks().push_back(this);
}

void forget_pad_marks() {
  for (Pad_mark* mark : marks()) {
    mark->entry = 0;
  }
}

Pad_list::Pad_list(std::vector<List_entry> entries, Pad_mark& mark)
    : entries_(std::move(entries)), mark_(mark) {
  const int count = static_cast<int>(entries_.size());
  // A list shorter than at the last visit (a mission not open yet) starts on its first entry.
  if (mark_.entry < 0 || mark_.entry >= count) {
    mark_.entry = 0;
  }
}

void Pad_list::take_pad() {
  const Pad_presses& presses = pad_presses_of_the_pass();
  if (!presses.any() || entries_.empty()) {
    return;
  }
  used_ = true;
  const int count = static_cast<int>(entries_.size());
  const int move = (presses[pad_way_down] ? 1 : 0) - (presses[pad_way_up] ? 1 : 0);
  mark_.entry = (mark_.entry + move + count) % count;
  if (presses[pad_a]) {
    press_key_for_the_pass(entries_[mark_.entry].scancode);
  }
}

void Pad_list::show(BITMAP* target) {
  if (!used_ || entries_.empty()) {
    return;
  }
  const int y = entries_[mark_.entry].y;
  if (y == drawn_y_) {
    return;
  }
  if (drawn_y_ != nowhere) {
    erase_marker(target, drawn_y_);
  }
  draw_marker(target, y);
  drawn_y_ = y;
}
