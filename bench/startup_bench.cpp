#include <benchmark/benchmark.h>

#include <allegro.h>

#include <cstdint>
#include <string>

#include "base/game_state.h"
#include "platform/ground/drawing.h"
#include "platform/sound/music.h"
#include "platform/sound/sound.h"
#include "platform/sound/wav_sound.h"
#include "platform/virtual_keyboard.h"
#include "program/init.h"
#include "program/startup.h"
#include "support/play_folder.h"
#include "support/stderr_pipe.h"
#include "support/test_audio.h"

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

// What start-up adds on a machine with a sound device: opening it, reading and converting the
// effects, reading and checking the music and handing it to the mixer. The device is SDL's dummy
// driver, as a real one's opening belongs to the desktop; closing it belongs to the shutdown.
void start_up_sound(benchmark::State& state) {
  Play_folder folder;
  link_game_sounds();
  const Audio_driver driver("dummy");
  for (auto _ : state) {
    start_sound();
    start_music();
    if (!sound_device_started()) {
      state.SkipWithError("no sound device");
      return;
    }
    state.PauseTiming();
    stop_music();
    stop_sound();
    state.ResumeTiming();
  }
}
// Closing the dummy device waits out its thread's sleep of a buffer, untimed but long: a
// fixed count of runs keeps the case short.
BENCHMARK(start_up_sound)->Iterations(20)->Unit(benchmark::kMillisecond);

// The device's part of it: SDL's audio and the mixer opened, without a sound to read.
void start_up_sound_device(benchmark::State& state) {
  Play_folder folder;
  const Audio_driver driver("dummy");
  for (auto _ : state) {
    Stderr_pipe quiet;  // "some sound effects are missing"
    start_sound();
    if (!sound_device_started()) {
      state.SkipWithError("no sound device");
      return;
    }
    state.PauseTiming();
    stop_sound();
    state.ResumeTiming();
  }
}
BENCHMARK(start_up_sound_device)->Iterations(20)->Unit(benchmark::kMillisecond);

// A sound file of 32 MB read whole: one of samples, and one of four million empty chunks in
// front of them, which the reader gives up on after a few (it once took 21 s to walk them).
void read_32_mb_sound_file(benchmark::State& state) {
  Play_folder folder;
  const bool chunks = state.range(0) != 0;
  const char format[] = "fmt \x10\0\0\0\x01\0\x01\0\x22\x56\0\0\x44\xac\0\0\x02\0\x10\0";
  std::string body = "WAVE";
  if (chunks) {
    for (int i = 0; i < 4194000; ++i) {
      body.append("JUNK\0\0\0\0", 8);
    }
  }
  body.append(format, sizeof format - 1);
  const uint32_t samples = chunks ? 2 : 32u * 1024 * 1024 - 64;
  body += "data";
  for (int i = 0; i < 4; ++i) {
    body += static_cast<char>(samples >> (8 * i));
  }
  body.append(samples, '\0');
  std::string file = "RIFF";
  for (int i = 0; i < 4; ++i) {
    file += static_cast<char>(body.size() >> (8 * i));
  }
  folder.write("data/big.wav", file + body);
  for (auto _ : state) {
    Wav_sound sound;
    benchmark::DoNotOptimize(read_wav_sound("data/big.wav", sound));
  }
}
BENCHMARK(read_32_mb_sound_file)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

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
