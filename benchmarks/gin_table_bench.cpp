// A three-player Gin table running headless: deals, robot turns, the user's draws and discards
// and round after round, without drawing. A match played inside the process, without the
// driver: how many game seconds pass per wall second, and the wall time per 1/60 s frame.
#include <benchmark/benchmark.h>

#include "RunningGinTable.h"

namespace {

using bench::RunningTable;

constexpr uint64_t kFramesPerIteration = 3600;  // a minute of the game

// Argument 1 passes over quiet frames (robots thinking, countdowns) instead of running them.
// Every run plays the same seeded match, minute after minute, so the two compare like for like.
void BM_ThreePlayerTable(benchmark::State& state) {
  const bool skipIdle = state.range(0) != 0;
  RunningTable table(skipIdle);
  const int startRound = table.rounds();
  const uint64_t startFrames = table.backend().frames(), startRun = table.backend().framesRun();
  for (auto _ : state) {
    uint64_t frames = 0;
    while (frames < kFramesPerIteration) frames += table.Advance();
  }
  using benchmark::Counter;
  const double frames = static_cast<double>(table.backend().frames() - startFrames);
  state.counters["frames_run_%"] =
      100.0 * static_cast<double>(table.backend().framesRun() - startRun) / frames;
  state.counters["rounds"] = table.rounds() - startRound;
  state.counters["game_s_per_wall_s"] = Counter(frames / 60, Counter::kIsRate);
  state.counters["wall_per_frame"] = Counter(frames, Counter::kIsRate | Counter::kInvert);
}
BENCHMARK(BM_ThreePlayerTable)->Arg(0)->Arg(1)->Iterations(120)->UseRealTime();

}  // namespace
