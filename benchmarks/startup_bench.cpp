// Cold start inside the process, headless: from a session starting on its data folder to the end
// of the first frame of the lobby (the splash frame, the scene change, the lobby's first frame).
// Process creation and dynamic linking are measured by process_start_bench.py instead.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "app/AppOptions.h"
#include "app/AppSession.h"
#include "engine/backend/HeadlessBackend.h"
#include "engine/scene/World.h"
#include "platform/Paths.h"
#include "support/QuietApp.h"

namespace {

// Runs frames until the lobby has drawn its first frame; returns the frames it took.
int RunToFirstLobbyFrame(AppSession& session) {
  qm::HeadlessBackend backend(session.world());
  int frames = 0;
  while (session.world().sceneName() != "Dashboard" && frames < 600) {
    backend.Step(1);
    ++frames;
  }
  backend.Step(1);
  return frames + 1;
}

void BM_ColdStartToFirstLobbyFrame(benchmark::State& state) {
  testsupport::PrepareQuietApp();
  const bool keepData = state.range(0) == 1;
  const auto folder =
      std::filesystem::temp_directory_path() / ("qm-startup-bench-" + std::to_string(::getpid()));
  int frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!keepData) std::filesystem::remove_all(folder);
    qm::Paths::Init(folder.string());
    AppSession session(AppOptions{});
    state.ResumeTiming();
    session.Start();
    frames = RunToFirstLobbyFrame(session);
    state.PauseTiming();
    session.Stop();
    state.ResumeTiming();
  }
  state.counters["frames"] = frames;
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ColdStartToFirstLobbyFrame)
    ->ArgName("second_run")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
