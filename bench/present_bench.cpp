#include <benchmark/benchmark.h>

#include <allegro.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/ground/drawing.h"
#include "platform/ground/sleep.h"
#include "platform/window/enlarge.h"

namespace {

// The processor's part of presenting one frame where no GPU scales it: the whole picture enlarged
// by state.range(0) into memory the size of the window. The window system's copy comes on top
// (see docs/performance.md for both, measured in a real window).
void enlarge_frame(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  BITMAP* picture = create_bitmap(picture_width, picture_height);
  clear_to_color(picture, makecol(0, 128, 0));
  const auto* rows = reinterpret_cast<const uint32_t*>(picture->line[0]);
  const int pitch = static_cast<int>(picture->line[1] - picture->line[0]);
  const int target_pitch = picture_width * scale * 4;
  std::vector<uint8_t> target(static_cast<size_t>(target_pitch) * picture_height * scale);
  for (auto _ : state) {
    enlarge_rows(rows, pitch, picture_width, 0, picture_height, scale, target.data(), target_pitch);
    benchmark::ClobberMemory();
  }
  destroy_bitmap(picture);
}
BENCHMARK(enlarge_frame)->Arg(1)->Arg(2)->Arg(3)->Arg(4)->Unit(benchmark::kMicrosecond);

// How late a sleep of state.range(0) microseconds wakes: the median and the worst of the run, as
// counters. A tick's period is its delay plus its work, so lateness is slowness.
void sleep_overshoot(benchmark::State& state) {
  sleep_precisely();
  const int64_t length = state.range(0);
  std::vector<int64_t> late;
  for (auto _ : state) {
    const int64_t deadline = monotonic_us() + length;
    sleep_until_us(deadline);
    late.push_back(monotonic_us() - deadline);
  }
  std::sort(late.begin(), late.end());
  state.counters["median_late_us"] = static_cast<double>(late[late.size() / 2]);
  state.counters["worst_late_us"] = static_cast<double>(late.back());
}
BENCHMARK(sleep_overshoot)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
