// A three-player Gin table running headless: deals, robot turns, the user's draws and discards
// and round after round. One iteration is one 1/60 s frame of the World (no drawing).
#include <benchmark/benchmark.h>

#include "RunningGinTable.h"

namespace {

using bench::RunningTable;

void BM_ThreePlayerTableFrame(benchmark::State& state) {
  RunningTable table;
  const int startRound = table.rounds();
  for (auto _ : state) table.Frame();
  state.counters["frames_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
  state.counters["rounds"] = table.rounds() - startRound;
  // A match played inside the process, without the driver: game seconds per wall second.
  state.counters["game_s_per_wall_s"] = benchmark::Counter(
      static_cast<double>(state.iterations()) / 60, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ThreePlayerTableFrame)->MinTime(2.0);

}  // namespace
