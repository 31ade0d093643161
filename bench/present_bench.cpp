#include <benchmark/benchmark.h>

#include <allegro.h>

#include "platform/display.h"

namespace {

// Presenting one frame enlarged by state.range(0) onto a screen of that size, when every row of
// the picture has changed, as in a mission, where the whole frame is drawn anew every tick. The
// real screen adds the window system's copy on top; this is the game's part.
void present_frame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  BITMAP* picture = create_bitmap(picture_width, picture_height);
  BITMAP* target = create_bitmap(picture_width * scale, picture_height * scale);
  present_onto(picture, target, scale, 0, 0);
  int colour = 0;
  for (auto _ : state) {
    state.PauseTiming();
    clear_to_color(picture, makecol(0, ++colour % 256, 0));
    state.ResumeTiming();
    present();
  }
  close_display();
  destroy_bitmap(target);
  destroy_bitmap(picture);
}
BENCHMARK(present_frame)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// An idle screen: the picture has not changed since it was last presented.
void present_unchanged_frame(benchmark::State& state) {
  BITMAP* picture = create_bitmap(picture_width, picture_height);
  BITMAP* target = create_bitmap(picture_width * 2, picture_height * 2);
  clear_to_color(picture, makecol(0, 128, 0));
  present_onto(picture, target, 2, 0, 0);
  present();
  for (auto _ : state) {
    present();
  }
  close_display();
  destroy_bitmap(target);
  destroy_bitmap(picture);
}
BENCHMARK(present_unchanged_frame)->Unit(benchmark::kMicrosecond);

}  // namespace
