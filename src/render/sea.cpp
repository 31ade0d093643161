#include "render/sea.h"

#include "render/scenery_strip.h"
#include "render/sprite.h"

namespace {

constexpr int32_t last_counter = 13;
constexpr int32_t turning_counter = 12;
constexpr int32_t last_frame = 3;

// `picture` is the slot of the picture table; in drawing order, each over the ones before.
// clang-format off
constexpr Scenery_item islands[] = {
    // slot  x     dy
    { 9, 100,   300},
    {10, 320,  -500},
    {11, 210,     0},
    {12,  70,  -200},
    {13, 150,  -800},
    {14, 200, -1100},
    {15,  90, -1500},
    { 9,  20, -1800},
    {11, 200, -2000},
    {12, 280, -2180},
    {13,  80, -2400},
    {14, 130, -2600},
    {12, 200, -2800},
    {11, 120, -3000},
};
// clang-format on

// The islands' scroll position: the frames of this mission 2 so far.
int32_t isles_scroll = 0;

}  // namespace

void step_wave(Wave& wave, BITMAP* target) {
  draw_wave(wave, target);
  move_wave_on(wave);
}

void draw_wave(const Wave& wave, BITMAP* target) {
  draw_at(target, wave.pictures[wave.frame], wave.x, wave.y);
}

void move_wave_on(Wave& wave) {
  wave.counter = wave.counter == last_counter ? 0 : wave.counter + 1;
  // In this order, so that the fourth picture shows for one frame only.
  if (wave.frame == last_frame) {
    wave.frame = 0;
  }
  if (wave.counter == turning_counter) {
    ++wave.frame;
  }
  ++wave.y;
}

void display_isles(BITMAP* target, BITMAP** table) {
  draw_isles(target, table);
  move_isles_on();
}

void draw_isles(BITMAP* target, BITMAP** table) {
  draw_strip(target, table, islands, isles_scroll);
}

void move_isles_on() {
  scroll_on(isles_scroll);
}
