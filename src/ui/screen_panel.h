#pragma once

struct BITMAP;

// A screen drawn into a panel of its own, 330 x 291, which show() copies into the menu panel in
// one piece, so that lines that change never flicker. Text goes 10 pixels in from its left.
class Screen_panel {
 public:
  static constexpr int width = 330;
  static constexpr int height = 291;
  static constexpr int text_x = 10;

  Screen_panel();
  ~Screen_panel();
  Screen_panel(const Screen_panel&) = delete;
  Screen_panel& operator=(const Screen_panel&) = delete;

  BITMAP* bitmap() const { return bitmap_; }
  // Copies the panel onto the screen and blanks it for the next pass.
  void show();

 private:
  BITMAP* bitmap_;
};
