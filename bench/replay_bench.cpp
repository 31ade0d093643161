#include <benchmark/benchmark.h>

#include <string>

#include "replay/replay_file.h"
#include "replay/replay_player.h"
#include "support/play_folder.h"

namespace {

// A whole mission flown again from its replay, headless and as fast as it goes, with every check
// value compared: the completed flight of mission 1 kept with the tests.
void whole_mission_replayed_headless(benchmark::State& state) {
  Play_folder folder;
  Replay replay;
  std::string why;
  if (!read_replay_file(VELMO_REPLAYS "/base_completed.vrp", replay, why)) {
    state.SkipWithError(why.c_str());
    return;
  }
  Replay_options options;
  options.headless = true;
  for (auto _ : state) {
    const Replay_result result = run_replay(replay, options);
    if (result.status != 0) {
      state.SkipWithError(result.message.c_str());
      break;
    }
  }
}
BENCHMARK(whole_mission_replayed_headless)->Unit(benchmark::kMillisecond);

}  // namespace
