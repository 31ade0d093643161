#include <benchmark/benchmark.h>

#include <allegro.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "base/game_state.h"
#include "base/random.h"
#include "battle/fighter.h"
#include "battle/rules.h"
#include "floor.h"
#include "missions/level_1.h"
#include "missions/level_2.h"
#include "platform/seam.h"
#include "support/autopilot.h"
#include "support/play_folder.h"

namespace {

// What the end of a mission does to the scenery: one last frame drawn with `stop` at 99, which
// rewinds every scenery counter to the start.
template <typename Mission>
void end_the_mission(Mission& mission) {
  stop = rewind_signal;
  mission.draw_frame();
  stop = 0;
}

// A fresh game with a fresh mission of its own, as the first flight after start-up: every case
// starts from one (the scenery's counters too), or it measures another game.
template <typename Mission>
struct Fresh_flight {
  explicit Fresh_flight(int32_t level) {
    reset_game_state();
    difficulty = level;
    restart_random();
    mission = std::make_unique<Mission>();
  }
  // Ends it as the game ends a mission, which rewinds the scenery for the next.
  ~Fresh_flight() {
    Autopilot::let_go();
    end_the_mission(*mission);
  }
  // The keys of the next tick: the test pilot dodges with every weapon key held.
  void hold_keys() {
    pilot.steer(mission->flight().battle);
    key[KEY_A] = key[KEY_S] = key[KEY_D] = 1;
    take_tick_keys();
  }
  // The work of one tick, without its sleep: the frame (into the back buffer and onto the
  // screen), then the battle.
  void tick() {
    mission->draw_frame();
    battle_tick(mission->flight().battle);
  }

  Play_folder folder;
  std::unique_ptr<Mission> mission;
  Autopilot pilot;
};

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

// Everything a mission does before its first tick: the random layout, every picture (mission 2's
// 1,000 wave pictures among them), the back buffer and every array.
template <typename Mission>
void mission_set_up(benchmark::State& state) {
  Play_folder folder;
  reset_game_state();
  for (auto _ : state) {
    Mission mission;
    benchmark::DoNotOptimize(mission.ready());
  }
}
BENCHMARK(mission_set_up<Level_1>)->Name("mission_1_set_up")->Unit(benchmark::kMillisecond);
BENCHMARK(mission_set_up<Level_2>)->Name("mission_2_set_up")->Unit(benchmark::kMillisecond);

// One tick of a mission without its sleep (the frame into the back buffer and onto the screen,
// then the battle), late in the first flight after start-up: at difficulty state.range(0), from
// tick state.range(1) on, with every weapon key held while the test pilot dodges.
//
// At the easiest difficulty, by tick 1800 every rocket, bullet and blast of the player has been
// launched, and aircraft of every group are in view. At the hardest, by tick 2400 (mission 1) or
// 2500 (mission 2) every enemy pool has been launched to its last rocket. Either way the
// collision passes then walk every launched element, parked or not: the busiest ticks of the
// game. The median of the ticks measured is reported as `median_us`.
//
// Every case flies a mission of its own from the start, as the first flight after start-up, and
// ends it as the game ends a mission. The scenery keeps its scroll in counters of its own, which
// only a mission's end rewinds: without that end, the next case would fly over where this one had
// left the scenery (and, late in a mission, over nothing at all).
template <typename Mission>
void busiest_tick(benchmark::State& state) {
  Fresh_flight<Mission> flight(static_cast<int32_t>(state.range(0)));
  for (int tick = 0; tick < state.range(1); ++tick) {
    flight.hold_keys();
    flight.tick();
  }
  Floor_samples floor;
  std::vector<double> microseconds;
  for (auto _ : state) {
    state.PauseTiming();
    floor.take();
    flight.hold_keys();
    state.ResumeTiming();
    const auto start = std::chrono::steady_clock::now();
    flight.tick();
    const auto end = std::chrono::steady_clock::now();
    microseconds.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::nth_element(microseconds.begin(), microseconds.begin() + microseconds.size() / 2,
                   microseconds.end());
  state.counters["median_us"] = microseconds[microseconds.size() / 2];
  state.counters["x_floor"] = microseconds[microseconds.size() / 2] / floor.median();
}
BENCHMARK(busiest_tick<Level_1>)
    ->Name("mission_1_busiest_tick")
    ->Args({1, 1800})
    ->Args({3, 2400})
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(busiest_tick<Level_2>)
    ->Name("mission_2_busiest_tick")
    ->Args({1, 1800})
    ->Args({3, 2500})
    ->Iterations(200)
    ->Unit(benchmark::kMicrosecond);

// The tick a player waits for, on average: every tick of a whole flight from its start to its
// completion (the easiest difficulty, at which the test pilot sees both missions through, every
// weapon key held), timed one by one without the pilot's own thinking. Reports the mean tick,
// and the mean as a multiple of the floor measured along the flight.
//
// The flight is flown three times, each from a fresh game and so tick for tick the same, and each
// tick counts with the least it took: on a shared machine another program only ever adds to a
// tick (a tick it interrupts takes milliseconds), and the mean of a few thousand ticks is easily
// swayed.
template <typename Mission>
void whole_flight_mean_tick(benchmark::State& state) {
  constexpr int flights = 3;
  // A flight the pilot loses ends with its countdown, well within this.
  constexpr int longest_flight = completed_progress + 200;
  for (auto _ : state) {
    Floor_samples floor;
    std::vector<double> least(longest_flight, 1e9);
    int ticks = 0;
    for (int f = 0; f < flights; ++f) {
      Fresh_flight<Mission> flight(1);
      Fighter* fighter = flight.mission->flight().battle.fighter;
      // As in the game, the first tick finds no key held; the pilot takes over after it.
      take_tick_keys();
      int tick = 0;
      while (fighter->return_progress() <= completed_progress && tick < longest_flight) {
        const auto start = std::chrono::steady_clock::now();
        flight.tick();
        const auto end = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(end - start).count();
        least[static_cast<size_t>(tick)] = std::min(least[static_cast<size_t>(tick)], seconds);
        ++tick;
        flight.hold_keys();
        // Every tenth tick, so that the floor is measured under the load the flight met.
        if (tick % 10 == 0) {
          floor.take();
        }
      }
      ticks = tick;
    }
    double total = 0;
    for (int tick = 0; tick < ticks; ++tick) {
      total += least[static_cast<size_t>(tick)];
    }
    state.SetIterationTime(total);
    state.counters["ticks"] = ticks;
    state.counters["mean_us"] = total * 1e6 / ticks;
    state.counters["x_floor"] = total * 1e6 / ticks / floor.median();
  }
}
BENCHMARK(whole_flight_mean_tick<Level_1>)
    ->Name("mission_1_whole_flight")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(whole_flight_mean_tick<Level_2>)
    ->Name("mission_2_whole_flight")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
