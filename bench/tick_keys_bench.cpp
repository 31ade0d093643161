#include <benchmark/benchmark.h>

#include <allegro.h>

#include "platform/input/controls.h"

namespace {

// The keys of one tick, made from every device at once: keys of the player's choosing held, the
// stick pushed and buttons down. Beside the busiest tick, whose hundreds of microseconds this
// must not add to.
void tick_keys_from_every_device(benchmark::State& state) {
  Bindings bindings = default_bindings();
  bindings.keys[action_rocket] = KEY_K;
  bindings.keys[action_left] = KEY_J;
  bindings.buttons[action_up] = pad_rightshoulder;
  char keyboard[KEY_MAX] = {};
  keyboard[KEY_K] = keyboard[KEY_RIGHT] = 1;
  Pad_state pad;
  pad.stick_x = -100;
  pad.stick_y = 128;
  pad.buttons[pad_b] = pad.buttons[pad_rightshoulder] = true;
  const Pad_state before;
  char tick_keys[KEY_MAX];
  for (auto _ : state) {
    make_tick_keys(keyboard, pad, before, bindings, false, tick_keys);
    benchmark::DoNotOptimize(tick_keys);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(tick_keys_from_every_device);

}  // namespace
