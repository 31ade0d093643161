#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "platform/input/pad.h"
#include "platform/input/pad_mappings.h"
#include "platform/window/events.h"
#include "support/play_folder.h"
#include "support/virtual_pad.h"

namespace {

// Starting the pads, with a virtual pad plugged in, without a mapping file and with one of
// 14,912 other pads (4.2 MB, just under the cap), such as once held up the first frame for 2 s.
void start_pads_with_mappings(benchmark::State& state) {
  Play_folder folder;
  const int pads = static_cast<int>(state.range(0));
  if (pads > 0) {
    folder.write(pad_mappings_file, other_pads_mappings(pads));
  }
  const Virtual_pad pad;
  for (auto _ : state) {
    start_pads();
    state.PauseTiming();
    stop_pads();
    state.ResumeTiming();
  }
}
BENCHMARK(start_pads_with_mappings)->Arg(0)->Arg(14912)->Unit(benchmark::kMillisecond);

// A pass's read of the pads (SDL's events, then every button and axis), with a virtual pad
// plugged in whose line in the mappings file holds this many bindings: SDL walks all of a
// mapping's bindings at each read. 28 is the pad's own; one line of 320,000 once made the idle
// menu take 42 % of a core, and is now left out (Pad_mapping_lines::most_bindings_per_line).
void read_pads_with_a_mapping_of(benchmark::State& state) {
  Play_folder folder;
  const Virtual_pad pad;
  std::string line = mapping_line(pad, "Velmo pad");
  const auto fields = static_cast<long>(std::count(line.begin(), line.end(), ',')) - 2;
  std::string more;
  for (long f = fields; f < state.range(0); ++f) {
    more += "leftstick:b7,";
  }
  line.insert(line.find("platform:"), more);
  folder.write(pad_mappings_file, line + "\n");
  start_pads();
  for (auto _ : state) {
    pump_events();
    benchmark::DoNotOptimize(read_pad());
  }
  stop_pads();
}
BENCHMARK(read_pads_with_a_mapping_of)->Arg(28)->Arg(64)->Arg(320000);

}  // namespace
