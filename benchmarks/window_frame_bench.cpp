// The busiest frames of the app in a real window: the three-player Gin table drawn by SDL's
// software renderer into a 1280 x 720 SDL window, each frame digested, drawn and presented as the
// window's loop does it. Runs on the display it is given (xvfb-run -s "-screen 0 1280x720x24"
// build/benchmarks/window_frame_bench); without one, on SDL's offscreen video driver.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "FrameTimes.h"
#include "RunningGinTable.h"
#include "engine/backend/SdlWindowBackend.h"
#include "engine/render/Canvas.h"
#include "engine/render/RenderContext.h"

namespace {

// Argument 0 draws every frame whole with SDL's blitters alone, as the window did before; 1 also
// blends tinted text and shapes itself; 2 (the window as it runs) also draws again only what
// changed since the frame shown.
void BM_WindowGinTableFrame(benchmark::State& state) {
  setenv("SDL_RENDER_DRIVER", "software", 1);
  setenv("SDL_RENDER_VSYNC", "0", 1);  // time the work, not the wait for the display
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY"))
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
  bench::RunningTable table;
  qm::SdlWindowBackend window;
  std::string error;
  if (!window.Open(error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  window.renderContext()->setCoverageBlits(state.range(0) >= 1);
  window.renderContext()->setRetainedFrames(state.range(0) >= 2);
  state.SetLabel(SDL_GetCurrentVideoDriver());
  double redrawn = 0;
  int drawn = 0;
  bench::FrameTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    SDL_PumpEvents();
    for (int frame = 0; frame < 7; ++frame) table.Frame();  // a fresh moment each draw
    state.ResumeTiming();
    times.Start();
    drawn += window.DrawIfChanged(table.world());
    times.Stop();
    const int64_t pixels = window.renderContext()->lastRedrawnPixels();
    redrawn += double(pixels < 0 ? int64_t(qm::kCanvasWidth) * qm::kCanvasHeight : pixels);
  }
  times.Report(state);
  state.counters["drawn"] = benchmark::Counter(drawn, benchmark::Counter::kAvgIterations);
  state.counters["redrawn"] = benchmark::Counter(
      redrawn / (double(qm::kCanvasWidth) * qm::kCanvasHeight), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_WindowGinTableFrame)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

}  // namespace
