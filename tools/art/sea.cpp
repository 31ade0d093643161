#include <algorithm>
#include <cmath>

#include "palettes.h"
#include "recipes.h"

// The waves of mission 2's sea. There are 250 of them, about 33 on a screen, drifting down with
// the islands; each is a stretch of swell whose crest rises, breaks, foams and settles back into
// ripples. Every wave shows its first picture for 13 frames, the second and third for 14 each
// and the fourth for one, and all waves change picture in the same frame. So the four pictures
// share the swell around the crest and differ only at the crest, a little at a time: the sea
// moves without blinking, and the one-frame fourth picture lies between the foam and the next
// rise. The swell thins out into the sea's blue at its rim, so no wave has an outline.

namespace {

constexpr int wave_w = 80;
constexpr int wave_h = 20;
constexpr double cx = (wave_w - 1) / 2.0;
constexpr double cy = 11.0;
constexpr uint32_t seed = 201;

// How far inside the stretch of swell a pixel lies: 0 at its rim, 1 in its middle. The
// stretch is a rounded oblong rather than an oval, so that it fills its picture: the mission
// loads every wave's four pictures for itself, a thousand in all, and a picture costs set-up
// time for its whole box.
double depth_at(int x, int y) {
  const double dx = (x - cx) / (wave_w / 2.0 - 1);
  const double dy = (y - (wave_h - 1) / 2.0) / (wave_h / 2.0 - 1);
  return 1.1 - std::pow(std::pow(dx, 4) + std::pow(dy, 4), 0.25) +
         (smooth_noise(x, y, 9, seed) - 0.5) * 0.16 + (smooth_noise(x, y, 4, seed + 7) - 0.5) * 0.1;
}

// Toward its rim the swell's tone softens into the sea's, and over the last stretch it breaks
// up into single pixels.
constexpr double soft = 0.4;
constexpr double rim = 0.1;

// The swell: wind-roughened water a shade greyer than the open sea, crossed by gently bowed
// lines, each a lit back over a dark trough, seven pixels apart and broken into lengths.
Rgb swell_at(int x, int y) {
  const Rgb water = mix(isles::sea, isles::rough, 0.35 + 0.5 * smooth_noise(x, y, 8, seed + 4));
  const double bow = 1.4 * std::sin(x / 11.0 + 6.0 * smooth_noise(x, 0, 30, seed + 5)) +
                     2.0 * std::cos((x - cx) / wave_w * M_PI);
  const double along = y + bow + 70.0;
  const double phase = std::fmod(along, 7.0);
  const int line = static_cast<int>(along / 7.0);
  if (smooth_noise(x, line * 5, 7, seed + 6) < 0.4) {
    return water;
  }
  if (phase < 1.0) {
    return mix(water, isles::swell, 0.8);
  }
  if (phase >= 5.0) {
    return phase >= 6.0 ? mix(water, isles::trough, 0.5) : isles::trough;
  }
  return water;
}

// One stage of the crest in the middle of the wave.
struct Crest_stage {
  double half_length;  // of the crest, in pixels
  double lift;         // how far its middle stands above the swell line, in pixels
  double foam;         // 0..1: how much of it has broken into white water
  double spread;       // rows of foam trailing behind it
  double scatter;      // 0..1: how far the foam has dissolved into drops
};

// Rising, breaking, foaming; the fourth, shown for one frame, is the foam settling back.
constexpr Crest_stage stages[] = {
    {16, 1.0, 0.0, 0, 0.0},
    {25, 2.0, 0.35, 1, 0.0},
    {30, 2.0, 0.9, 3, 0.2},
    {22, 1.0, 0.4, 2, 0.7},
};

void crest(BITMAP* sprite, const Crest_stage& stage) {
  for (int x = 0; x < wave_w; ++x) {
    const double t = (x - cx) / stage.half_length;
    if (std::abs(t) >= 1.0) {
      continue;
    }
    const double height = 1.0 - t * t;
    const int top = static_cast<int>(std::lround(cy - 1 - stage.lift * height));
    const bool lit = x < cx + stage.half_length * 0.3;
    // The trough in front of it, its face and its lit top.
    putpixel(sprite, x, top + 2, colour(isles::trough));
    putpixel(sprite, x, top + 1, colour(mix(isles::swell, isles::crest, 0.3 * height)));
    putpixel(sprite, x, top, colour(lit ? isles::crest : mix(isles::swell, isles::crest, 0.6)));
    // White water where the crest has broken, trailing up the back of the wave.
    const double broken = stage.foam * height * 1.6;
    for (int row = 0; row <= stage.spread; ++row) {
      const double chance = broken - row * 0.3;
      const double clump = 0.6 * smooth_noise(x, row, 3, seed + 1) + 0.4 * noise(x, row, seed + 8);
      if (clump < chance && noise(x, row + 9, seed + 2) >= stage.scatter) {
        putpixel(sprite, x, top - row, colour(row == 0 && lit ? isles::foam : isles::spray));
      }
    }
  }
}

BITMAP* wave(const Crest_stage& stage) {
  BITMAP* sprite = new_sprite(wave_w, wave_h);
  for (int y = 1; y < wave_h - 1; ++y) {
    for (int x = 1; x < wave_w - 1; ++x) {
      const double depth = depth_at(x, y);
      if (depth <= 0 || (depth < rim && noise(x, y, seed + 3) > depth / rim)) {
        continue;
      }
      const double fade = std::max(0.0, 1.0 - depth / soft);
      putpixel(sprite, x, y, colour(mix(swell_at(x, y), isles::sea, fade * 0.6)));
    }
  }
  crest(sprite, stage);
  return sprite;
}

}  // namespace

BITMAP* draw_wave1() {
  return wave(stages[0]);
}

BITMAP* draw_wave2() {
  return wave(stages[1]);
}

BITMAP* draw_wave3() {
  return wave(stages[2]);
}

BITMAP* draw_wave4() {
  return wave(stages[3]);
}
