#include "profiles/name_letter.h"

#include <allegro.h>

#include "platform/seam.h"
#include "ui/text.h"

namespace {

constexpr int letters = 26;
// The underline stands two rows under the letter's cell, clear of the line below.
constexpr int underline_top = 9;
constexpr int underline_bottom = 10;

void draw_letter(BITMAP* target, int x, int y, int letter) {
  const char text[] = {static_cast<char>('A' + letter), '\0'};
  textout_ex(target, font, text, x, y, gold(), black());
  rectfill(target, x, y + underline_top, x + char_width - 1, y + underline_bottom, gold());
}

}  // namespace

void Name_letter::take_pad(bool room) {
  const Pad_presses& presses = pad_presses_of_the_pass();
  if (!presses.any()) {
    return;
  }
  used_ = true;
  const int turn = (presses[pad_way_up] ? 1 : 0) - (presses[pad_way_down] ? 1 : 0);
  letter_ = (letter_ + turn + letters) % letters;
  if (room && (presses[pad_a] || presses[pad_way_right])) {
    press_key_for_the_pass(KEY_A + letter_);
  }
  if (presses[pad_x] || presses[pad_way_left]) {
    press_key_for_the_pass(KEY_SPACE);
  }
  if (presses[pad_start]) {
    press_key_for_the_pass(KEY_ENTER);
  }
}

void Name_letter::show(BITMAP* target, int x, int y, bool room) {
  if (!used_) {
    return;
  }
  if (place_x_ != x) {
    // Another place, a letter taken or one deleted, starts again at A.
    if (place_x_ != nowhere) {
      letter_ = 0;
    }
    place_x_ = x;
  }
  const bool drawn_as_it_is = drawn_x_ == x && drawn_y_ == y && drawn_letter_ == letter_;
  if ((room && drawn_as_it_is) || (!room && drawn_x_ == nowhere)) {
    return;
  }
  if (drawn_x_ != nowhere) {
    // A letter just taken stands where the pad's letter stood, and keeps its cell.
    const bool taken = drawn_x_ < x;
    rectfill(target, drawn_x_, taken ? drawn_y_ + underline_top : drawn_y_,
             drawn_x_ + char_width - 1, drawn_y_ + underline_bottom, black());
    drawn_x_ = nowhere;
  }
  if (room) {
    draw_letter(target, x, y, letter_);
    drawn_x_ = x;
    drawn_y_ = y;
    drawn_letter_ = letter_;
  }
}

void Name_letter::hide(BITMAP* target) {
  if (drawn_x_ != nowhere) {
    rectfill(target, drawn_x_, drawn_y_, drawn_x_ + char_width - 1, drawn_y_ + underline_bottom,
             black());
    drawn_x_ = nowhere;
  }
}
