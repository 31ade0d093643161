#include <benchmark/benchmark.h>

#include <allegro.h>

#include "base/game_state.h"
#include "platform/headless.h"
#include "platform/virtual_keyboard.h"
#include "program/startup.h"
#include "support/play_folder.h"

namespace {

// From the settings file to the first menu frame on the screen, through the choice of a
// profile: everything start-up does except opening the window, which belongs to the desktop.
// The pauses of the profile choice run on the virtual clock and cost nothing here.
void start_up_to_first_menu_frame(benchmark::State& state) {
  Play_folder folder;
  for (auto _ : state) {
    Virtual_keyboard keys;
    // Profile 1, then leave after the first menu frame.
    keys.press(KEY_1, 300).key_down(KEY_ESC);
    set_input_clock(&keys);
    apply_start_settings();
    run_game();
    set_input_clock(nullptr);
  }
}
BENCHMARK(start_up_to_first_menu_frame)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!start_headless_allegro()) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  stop_headless_allegro();
  return 0;
}
