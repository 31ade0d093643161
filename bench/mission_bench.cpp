#include <benchmark/benchmark.h>

#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <vector>

#include "main/game_state.h"
#include "missions/level_1.h"
#include "platform/seam.h"
#include "support/autopilot.h"
#include "support/play_folder.h"

namespace {

// The least any frame costs: clearing the back buffer and copying it to the 640 x 480 screen.
void floor_clear_and_copy(benchmark::State& state) {
  BITMAP* back = create_bitmap(640, 480);
  for (auto _ : state) {
    clear_to_color(back, makecol(0, 128, 0));
    blit(back, screen, 0, 0, 0, 0, 640, 480);
  }
  destroy_bitmap(back);
}
BENCHMARK(floor_clear_and_copy)->Unit(benchmark::kMicrosecond);

// Everything mission 1 does before its first tick: the random layout, the 23 pictures, the
// back buffer and every array.
void mission_1_set_up(benchmark::State& state) {
  Play_folder folder;
  reset_game_state();
  for (auto _ : state) {
    Level_1 mission;
    benchmark::DoNotOptimize(mission.ready());
  }
}
BENCHMARK(mission_1_set_up)->Unit(benchmark::kMillisecond);

// One tick of mission 1 without its sleep (the frame into the back buffer and onto the screen,
// then the battle) at its busiest: the first flight after start-up, at the easiest difficulty
// (the most munitions), with every weapon key held while the test pilot dodges. By tick 1800
// every rocket, bullet and blast of the player has been launched, both enemy pools are mostly
// in the air or parked, and groups of both kinds are in view; the collision passes walk all of
// them. The median of the ticks measured is reported as `median_us`.
void mission_1_busiest_tick(benchmark::State& state) {
  Play_folder folder;
  reset_game_state();
  std::srand(1);
  Level_1 mission;
  Battle& battle = mission.flight().battle;
  Autopilot pilot;
  auto hold_keys = [&] {
    pilot.steer(battle);
    key[KEY_A] = key[KEY_S] = key[KEY_D] = 1;
    take_tick_keys();
  };
  for (int tick = 0; tick < state.range(0); ++tick) {
    hold_keys();
    mission.draw_frame();
    battle_tick(battle);
  }
  std::vector<double> microseconds;
  for (auto _ : state) {
    state.PauseTiming();
    hold_keys();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    mission.draw_frame();
    battle_tick(battle);
    const auto end = std::chrono::steady_clock::now();
    microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::nth_element(microseconds.begin(), microseconds.begin() + microseconds.size() / 2,
                   microseconds.end());
  state.counters["median_us"] = microseconds[microseconds.size() / 2];
  Autopilot::let_go();
}
BENCHMARK(mission_1_busiest_tick)->Arg(1800)->Iterations(200)->Unit(benchmark::kMicrosecond);

}  // namespace
