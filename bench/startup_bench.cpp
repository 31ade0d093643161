#include <benchmark/benchmark.h>

#include <allegro.h>

#include <filesystem>
#include <string>

#include "base/game_state.h"
#include "platform/drawing.h"
#include "platform/virtual_keyboard.h"
#include "platform/wav_sample.h"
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

// What start-up adds on a machine with a sound device: the three pieces of music, read whole.
void start_up_music(benchmark::State& state) {
  Play_folder folder;
  for (const char* piece : {"music_menu.wav", "music_base.wav", "music_isles.wav"}) {
    std::filesystem::create_symlink(std::filesystem::path(VELMO_PICTURES) / piece,
                                    std::string("data/") + piece);
  }
  for (auto _ : state) {
    for (const char* piece :
         {"data/music_menu.wav", "data/music_base.wav", "data/music_isles.wav"}) {
      SAMPLE* sample = load_wav_sample(piece);
      if (sample == nullptr) {
        state.SkipWithError("a piece of music could not be read");
        return;
      }
      benchmark::DoNotOptimize(sample);
      destroy_sample(sample);
    }
  }
}
BENCHMARK(start_up_music)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (!start_drawing()) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  stop_drawing();
  return 0;
}
