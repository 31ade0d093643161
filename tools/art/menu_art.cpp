#include "canvas.h"
#include "recipes.h"
#include "ui/panel.h"

#include <cmath>
#include <iterator>
#include <string>

namespace {

constexpr Rgb night_sky{10, 18, 48};
constexpr Rgb dawn_sky{88, 132, 190};
constexpr Rgb sea{22, 70, 140};
constexpr Rgb sea_light{50, 110, 180};
constexpr Rgb grass{54, 120, 48};
constexpr Rgb sand{214, 196, 132};
constexpr Rgb steel{120, 132, 148};
constexpr Rgb steel_dark{52, 60, 72};
constexpr Rgb gold{250, 204, 70};
constexpr Rgb gold_deep{170, 100, 20};

void cloud(BITMAP* target, int x, int y, int size) {
  const Rgb shade{170, 186, 208};
  const Rgb white{236, 242, 250};
  for (int k = 0; k < 4; ++k) {
    circlefill(target, x + k * size * 6 / 10 + 2, y + 3, size * (k % 2 ? 5 : 4) / 10,
               colour(shade));
  }
  for (int k = 0; k < 4; ++k) {
    circlefill(target, x + k * size * 6 / 10, y, size * (k % 2 ? 5 : 4) / 10, colour(white));
  }
}

void coast(BITMAP* target) {
  // The sea below the horizon with rows of wave crests, and an island with a sandy rim.
  rectfill(target, 0, 381, 639, 479, colour(sea));
  for (int y = 388; y < 480; y += 9) {
    for (int x = (y % 18); x < 640; x += 36) {
      hline(target, x, y, x + 10, colour(sea_light));
    }
  }
  ellipsefill(target, 560, 470, 110, 46, colour(sand));
  ellipsefill(target, 566, 474, 100, 38, colour(grass));
}

void panel_frame(BITMAP* target) {
  for (int k = 1; k <= 4; ++k) {
    const Rgb edge = mix(steel_dark, steel, k / 4.0);
    rect(target, panel_left - k, panel_top - k, panel_right + k, panel_bottom + k, colour(edge));
  }
  rectfill(target, panel_left, panel_top, panel_right, panel_bottom, colour({0, 0, 0}));
}

// The built-in font's V has upright stems and reads as a U: the menu's lettering draws its
// own, in the font's grid, with stems that slant in to the point.
constexpr const char* slanted_v[] = {
    "##...##", "##...##", ".##.##.", ".##.##.", "..###..", "..###..", "...#...",
};

// Text in the built-in font, `scale` times enlarged and centred on `centre_x`, with our V.
void lettering(BITMAP* target, std::string text, int centre_x, int y, int scale, Rgb ink) {
  const int left = centre_x - text_length(font, text.c_str()) * scale / 2;
  constexpr int cell = 8;  // the font's characters are all 8 pixels wide
  for (size_t k = 0; k < text.size(); ++k) {
    if (text[k] != 'V') {
      continue;
    }
    text[k] = ' ';
    for (int row = 0; row < static_cast<int>(std::size(slanted_v)); ++row) {
      for (int col = 0; slanted_v[row][col] != '\0'; ++col) {
        if (slanted_v[row][col] == '#') {
          const int x = left + (static_cast<int>(k) * cell + col) * scale;
          rectfill(target, x, y + row * scale, x + scale - 1, y + (row + 1) * scale - 1,
                   colour(ink));
        }
      }
    }
  }
  big_text(target, text.c_str(), left, y, scale, ink);
}

void title(BITMAP* target) {
  // A drop shadow, the gold's deep side, then the gold, each a little up and to the left.
  lettering(target, "VELMO", 324, 26, 9, {40, 16, 0});
  lettering(target, "VELMO", 320, 22, 9, gold_deep);
  lettering(target, "VELMO", 318, 20, 9, gold);
  lettering(target, "AIR COMBAT OVER THE BASE AND THE ISLES", 320, 106, 1, {210, 224, 244});
}

void contrail(BITMAP* target, int x, int from_y, int to_y) {
  for (int y = from_y; y < to_y; ++y) {
    const double t = static_cast<double>(y - from_y) / (to_y - from_y);
    const Rgb trail = mix({230, 236, 246}, dawn_sky, t);
    putpixel(target, x, y, colour(trail));
    putpixel(target, x + 1, y, colour(trail));
  }
}

}  // namespace

BITMAP* draw_menu_picture() {
  BITMAP* picture = create_bitmap(640, 480);
  vertical_gradient(picture, 0, 0, 639, 380, night_sky, dawn_sky);
  // A low sun on the right.
  for (int r = 40; r > 0; r -= 4) {
    circlefill(picture, 590, 150, r, colour(mix({255, 170, 80}, {255, 240, 190}, 1.0 - r / 40.0)));
  }
  cloud(picture, 440, 200, 40);
  cloud(picture, 20, 118, 30);
  cloud(picture, 520, 330, 46);
  cloud(picture, 470, 70, 26);
  coast(picture);

  contrail(picture, 512, 330, 420);
  contrail(picture, 540, 330, 420);
  BITMAP* jet = player_jet_sprite(2.4);
  draw_sprite(picture, jet, 526 - jet->w / 2, 270 - jet->h / 2);
  destroy_bitmap(jet);
  // Two of mission 1's fighters diving at it.
  BITMAP* diver = draw_enemy_fighter_2();
  draw_sprite(picture, diver, 430, 128);
  draw_sprite(picture, diver, 548, 170);
  destroy_bitmap(diver);

  title(picture);
  panel_frame(picture);
  return picture;
}
