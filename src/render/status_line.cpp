#include "render/status_line.h"

#include <allegro.h>

#include <cstdio>
#include <cstring>

#include "base/game_state.h"
#include "battle/fighter.h"
#include "ui/text.h"

namespace {

constexpr int line_width = 640;

// One line of the status as it was last written, kept as its picture: the texts change only when
// a hit lands or a munition leaves, and then mostly in their last letters, while writing them
// glyph by glyph each frame cost a tenth of a tick. The font writes every pixel of its cells
// (black behind the letters), so the copy of the cells is the same picture as the text written
// again. Its letters are all char_width wide.
class Kept_line {
 public:
  void draw(BITMAP* target, int y, const char* text) {
    const int depth = bitmap_color_depth(target);
    if (picture_ == nullptr || bitmap_color_depth(picture_) != depth) {
      if (picture_ != nullptr) {
        destroy_bitmap(picture_);
      }
      picture_ = create_bitmap_ex(depth, line_width, text_height(font));
      written_ = false;
    }
    if (picture_ == nullptr) {
      // Without room for the picture, the text is written where it shows.
      print_text(target, 0, y, white(), "%s", text);
      return;
    }
    if (!written_) {
      clear_to_color(picture_, black());
      text_[0] = '\0';
    }
    // Only what follows the first letter that changed is written again: the cells before it
    // hold the same letters at the same places.
    size_t same = 0;
    while (written_ && text[same] != '\0' && text[same] == text_[same]) {
      ++same;
    }
    if (!written_ || text[same] != text_[same]) {
      print_text(picture_, static_cast<int>(same) * char_width, 0, white(), "%s", text + same);
      std::snprintf(text_, sizeof text_, "%s", text);
      written_ = true;
    }
    blit(picture_, target, 0, 0, 0, y, static_cast<int>(std::strlen(text)) * char_width,
         picture_->h);
  }

 private:
  BITMAP* picture_ = nullptr;
  char text_[128] = {};
  bool written_ = false;
};

}  // namespace

void display_fighter_info(BITMAP* target, Fighter* fighter) {
  static Kept_line lines[2];
  char text[128];
  std::snprintf(text, sizeof text, "Energy: %d, points: %d", fighter->return_health(), points);
  lines[0].draw(target, 440, text);
  std::snprintf(text, sizeof text, "rockets: %d, bullets: %d, blasts: %d", pa_rockets_show,
                pa_bullets_show, pa_blasts_show);
  lines[1].draw(target, 460, text);
}
