#include "platform/window/display.h"

#include <gtest/gtest.h>

#include <SDL.h>
#include <allegro.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "platform/window/enlarge.h"

namespace {

// A different colour for every pixel of the picture.
int colour_at(int x, int y) {
  return makecol(x % 256, y % 256, (x / 256) * 64 + y / 256);
}

void paint(BITMAP* picture) {
  for (int y = 0; y < picture->h; ++y) {
    for (int x = 0; x < picture->w; ++x) {
      putpixel(picture, x, y, colour_at(x, y));
    }
  }
}

// The colour of a pixel of 0x00RRGGBB as Allegro makes it, so that a picture shown with its red
// and blue swapped is caught.
int as_allegro_colour(uint32_t rgb) {
  return makecol((rgb >> 16) & 0xff, (rgb >> 8) & 0xff, rgb & 0xff);
}

TEST(Enlarge_test, EveryPixelBecomesASharpSquareOfTheScaleAndNothingAroundIsTouched) {
  BITMAP* picture = create_bitmap(picture_width, picture_height);
  paint(picture);
  const auto* rows = reinterpret_cast<const uint32_t*>(picture->line[0]);
  const int pitch = static_cast<int>(picture->line[1] - picture->line[0]);
  for (int scale : {1, 2, 3, 4, 5}) {
    SCOPED_TRACE(scale);
    const int left = 7;
    const int top = 5;
    const int width = picture_width * scale + 2 * left;
    const int height = picture_height * scale + 2 * top;
    std::vector<uint32_t> target(static_cast<size_t>(width) * height, 0x123456);
    auto* origin = reinterpret_cast<uint8_t*>(&target[static_cast<size_t>(top) * width + left]);
    enlarge_rows(rows, pitch, picture_width, 0, picture_height, scale, origin, width * 4);
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool inside = x >= left && y >= top && x < left + picture_width * scale &&
                            y < top + picture_height * scale;
        const int expected = inside ? colour_at((x - left) / scale, (y - top) / scale) : 0x123456;
        wrong += static_cast<int>(target[static_cast<size_t>(y) * width + x]) != expected ? 1 : 0;
      }
    }
    EXPECT_EQ(wrong, 0) << "pixels not where the picture puts them";
  }
  destroy_bitmap(picture);
}

// The game's window on SDL's dummy video driver (set for every test), whose desktop is 1024 x 768:
// what the presenting thread puts in the window is read back and compared with the picture.
class Window_test : public ::testing::Test {
 protected:
  Window_test() {
    saved_ = create_bitmap(picture_width, picture_height);
    blit(screen, saved_, 0, 0, 0, 0, picture_width, picture_height);
    paint(screen);
  }
  ~Window_test() override {
    close_display();
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "");
    blit(saved_, screen, 0, 0, 0, 0, picture_width, picture_height);
    destroy_bitmap(saved_);
  }

  void open(bool full_screen, int scale) {
    Display_options options;
    options.full_screen = full_screen;
    options.scale = scale;
    std::string why;
    ASSERT_TRUE(open_display(options, why)) << why;
  }

  // Pixels of the window that are not the picture enlarged by `scale` at (left, top), on black.
  int wrong_pixels(int scale, int left, int top) {
    present_now();
    std::vector<uint32_t> pixels;
    int width = 0;
    int height = 0;
    if (!read_window(pixels, width, height)) {
      ADD_FAILURE() << "the window could not be read";
      return -1;
    }
    int wrong = 0;
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        const bool inside = x >= left && y >= top && x < left + picture_width * scale &&
                            y < top + picture_height * scale;
        const int expected =
            inside ? getpixel(screen, (x - left) / scale, (y - top) / scale) : makecol(0, 0, 0);
        wrong += as_allegro_colour(pixels[static_cast<size_t>(y) * width + x]) != expected;
      }
    }
    return wrong;
  }

  BITMAP* saved_ = nullptr;
};

// (The end-to-end tests show larger scales on a larger desktop.)
TEST_F(Window_test, AWindowShowsThePictureAsItIs) {
  open(false, 1);
  EXPECT_EQ(display_scale(), 1);
  EXPECT_EQ(display_path(), "enlarged into the window") << "no GPU here";
  EXPECT_EQ(wrong_pixels(1, 0, 0), 0);
  close_display();
  open(false, 2);
  EXPECT_EQ(display_scale(), 1) << "a desktop of 1024 x 768 has no room for 1280 x 960";
}

TEST_F(Window_test, FullScreenCentresThePictureOnBlack) {
  open(true, 1);
  EXPECT_EQ(display_scale(), 1);
  EXPECT_EQ(wrong_pixels(1, (1024 - 640) / 2, (768 - 480) / 2), 0);
}

TEST_F(Window_test, SdlsRendererWhenThePlayerAsksForOneByName) {
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  open(false, 1);
  EXPECT_EQ(display_path(), "renderer software");
  EXPECT_EQ(wrong_pixels(1, 0, 0), 0);
}

// Pictures offered faster than the window shows them: whichever the thread takes, the window
// ends up showing the last one whole, however the changed rows of those in between fell.
TEST_F(Window_test, TheNewestPictureIsShownWhatEverWasSkipped) {
  open(true, 1);
  std::mt19937 random(7);
  for (int change = 0; change < 200; ++change) {
    const int y = static_cast<int>(random() % picture_height);
    hline(screen, 0, y, picture_width - 1, makecol(change, 255 - change, y % 256));
    // A rest longer than a refresh: offered at once, not held back for the next refresh.
    offer_picture(100);
  }
  EXPECT_EQ(wrong_pixels(1, 192, 144), 0);
  rectfill(screen, 0, 0, 9, 9, makecol(255, 255, 255));
  EXPECT_EQ(wrong_pixels(1, 192, 144), 0) << "one small change";
}

}  // namespace
