#include "platform/display.h"

#include <gtest/gtest.h>

#include <allegro.h>

namespace {

// A picture of known pixels, presented onto a bigger bitmap standing for the real screen.
class Display_test : public ::testing::Test {
 protected:
  ~Display_test() override {
    close_display();
    destroy_bitmap(picture);
  }
  // A different colour for every pixel.
  static int colour_at(int x, int y) { return makecol(x % 256, y % 256, (x / 256) * 64 + y / 256); }
  void paint() {
    for (int y = 0; y < picture_height; ++y) {
      for (int x = 0; x < picture_width; ++x) {
        putpixel(picture, x, y, colour_at(x, y));
      }
    }
  }

  BITMAP* picture = create_bitmap(picture_width, picture_height);
};

TEST_F(Display_test, EveryPixelBecomesASharpSquareOfTheScale) {
  paint();
  for (int scale : {2, 3}) {
    SCOPED_TRACE(scale);
    const int left = 7;
    const int top = 5;
    BITMAP* real =
        create_bitmap(picture_width * scale + 2 * left, picture_height * scale + 2 * top);
    clear_to_color(real, makecol(0, 0, 0));
    present_onto(picture, real, scale, left, top);
    present();
    int wrong = 0;
    for (int y = 0; y < real->h; ++y) {
      for (int x = 0; x < real->w; ++x) {
        const bool inside = x >= left && y >= top && x < left + picture_width * scale &&
                            y < top + picture_height * scale;
        const int expected =
            inside ? colour_at((x - left) / scale, (y - top) / scale) : makecol(0, 0, 0);
        wrong += getpixel(real, x, y) != expected ? 1 : 0;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels not where the picture puts them";
    close_display();
    destroy_bitmap(real);
  }
}

TEST_F(Display_test, OnlyWhatChangedIsPresentedAgain) {
  paint();
  BITMAP* real = create_bitmap(picture_width * 2, picture_height * 2);
  present_onto(picture, real, 2, 0, 0);
  present();
  // Marks on the real screen show what a present writes over.
  clear_to_color(real, makecol(1, 2, 3));
  present();
  EXPECT_EQ(getpixel(real, 600, 600), makecol(1, 2, 3)) << "an unchanged picture is left alone";
  putpixel(picture, 100, 200, makecol(255, 255, 255));
  present();
  EXPECT_EQ(getpixel(real, 201, 401), makecol(255, 255, 255));
  EXPECT_EQ(getpixel(real, 600, 401), colour_at(300, 200)) << "the changed row, whole";
  EXPECT_EQ(getpixel(real, 600, 600), makecol(1, 2, 3)) << "the other rows are not";
  close_display();
  destroy_bitmap(real);
}

}  // namespace
