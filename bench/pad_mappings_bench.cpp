#include <benchmark/benchmark.h>

#include "platform/input/pad.h"
#include "platform/input/pad_mappings.h"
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

}  // namespace
