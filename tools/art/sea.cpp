#include <cmath>

#include "palettes.h"
#include "recipes.h"

// The small waves of mission 2's sea. Each wave shows its first picture for 13 frames, the
// second and third for 14 each and the fourth for one, moving down a pixel a frame: a swell
// rises, curls into a crest, breaks into foam and the spray vanishes. 24 x 10, small enough
// that the 250 of them dapple the sea without covering it.

namespace {

constexpr int wave_w = 24;
constexpr int wave_h = 10;

struct Wave_look {
  int half_width;  // of the swell
  int rise;        // how far the middle of the swell bows up
  bool crest;      // a light line along its top
  bool foam;       // white water breaking over it
  bool spray;      // only drops left
};

constexpr Wave_look looks[] = {
    {6, 1, false, false, false},
    {8, 2, true, false, false},
    {10, 3, true, true, false},
    {10, 3, false, false, true},
};

BITMAP* wave(const Wave_look& look, uint32_t seed) {
  BITMAP* sprite = new_sprite(wave_w, wave_h);
  const int cx = wave_w / 2;
  const int base_y = 6;
  for (int x = cx - look.half_width; x <= cx + look.half_width; ++x) {
    const double t = static_cast<double>(x - cx) / look.half_width;
    const int top = base_y - static_cast<int>(std::lround(look.rise * (1.0 - t * t)));
    if (look.spray) {
      // What is left of the foam: scattered drops along where the crest was, over the swell
      // sinking back.
      putpixel(sprite, x, top + 2, colour(isles::swell));
      if (noise(x, 0, seed) > 0.55) {
        putpixel(sprite, x, top - 1 + static_cast<int>(noise(x, 1, seed) * 3),
                 colour(noise(x, 2, seed) > 0.5 ? isles::foam : isles::crest));
      }
      continue;
    }
    // The trough under the swell, the swell, then its top edge, brightest toward the light.
    const bool lit = x < cx;
    putpixel(sprite, x, top + 2, colour({0, 0, 196}));
    putpixel(sprite, x, top + 1, colour(isles::swell));
    putpixel(sprite, x, top,
             colour(look.crest ? (lit ? isles::foam : isles::crest) : isles::swell));
    if (look.foam && std::abs(x - cx) < look.half_width - 1) {
      putpixel(sprite, x, top - 1, colour(lit ? isles::foam : isles::crest));
      if (noise(x, 3, seed) > 0.6) {
        putpixel(sprite, x, top - 2, colour(isles::foam));
      }
    }
  }
  return sprite;
}

}  // namespace

BITMAP* draw_wave1() {
  return wave(looks[0], 201);
}

BITMAP* draw_wave2() {
  return wave(looks[1], 202);
}

BITMAP* draw_wave3() {
  return wave(looks[2], 203);
}

BITMAP* draw_wave4() {
  return wave(looks[3], 204);
}
