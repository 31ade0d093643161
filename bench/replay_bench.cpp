#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>

#include "floor.h"
#include "replay/replay_file.h"
#include "replay/replay_player.h"
#include "support/play_folder.h"

namespace {

// A whole mission flown again from its replay, headless and as fast as it goes, with every check
// value compared: the completed flights of both missions kept with the tests. Reports the
// fastest of three flights (another program on a shared machine only ever adds to one) as a
// multiple of the mission's ticks times the floor, measured before and after each flight.
void whole_mission_replayed_headless(benchmark::State& state, const char* file) {
  Play_folder folder;
  Replay replay;
  std::string why;
  if (!read_replay_file(std::string(VELMO_REPLAYS "/") + file, replay, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  Replay_options options;
  options.headless = true;
  Floor_samples floor;
  double fastest = 1e9;
  for (auto _ : state) {
    floor.take(100);
    const auto start = std::chrono::steady_clock::now();
    const Replay_result result = run_replay(replay, options);
    const double flown =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(flown);
    fastest = std::min(fastest, flown);
    if (result.status != 0) {
      state.SkipWithError(result.message.c_str());
      break;
    }
  }
  state.counters["ticks"] = replay.outcome.ticks;
  floor.take(100);
  state.counters["x_ticks_floor"] = fastest * 1e6 / (replay.outcome.ticks * floor.median());
}
BENCHMARK_CAPTURE(whole_mission_replayed_headless, base, "base_completed.vrp")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(whole_mission_replayed_headless, isles, "isles_completed_medal.vrp")
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);

}  // namespace
