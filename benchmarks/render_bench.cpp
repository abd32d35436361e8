// Software rendering of a table-like frame: 60 card pictures with a text label each, 1280 x 720.
#include <benchmark/benchmark.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FrameTimes.h"
#include "RunningGinTable.h"
#include "engine/render/RenderContext.h"
#include "engine/render/SceneRenderer.h"
#include "engine/resources/Picture.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {

using namespace qm;

constexpr int kCards = 60;

// A card face at the art's resolution (twice the on-screen size): white with a coloured border
// and transparent rounded corners, so drawing it blends and scales like the real pictures.
PicturePtr CardPicture() {
  constexpr int w = 196, h = 260, corner = 16;
  std::vector<uint32_t> pixels(w * h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      int dx = std::max({corner - x, x - (w - 1 - corner), 0});
      int dy = std::max({corner - y, y - (h - 1 - corner), 0});
      bool outside = dx * dx + dy * dy > corner * corner;
      bool border = x < 6 || y < 6 || x >= w - 6 || y >= h - 6;
      pixels[y * w + x] = outside ? 0 : border ? 0x1E3A8AFF : 0xFAFAF5FF;
    }
  }
  return std::make_shared<Picture>("card", w, h, std::move(pixels));
}

void BuildTable(World& world, bool fanned) {
  PicturePtr card = CardPicture();
  for (int i = 0; i < kCards; ++i) {
    Node& node = world.sceneRoot().CreateChild("card" + std::to_string(i));
    node.setSize({98, 130});
    node.setLocalPosition({-560.f + (i % 10) * 124, -270.f + (i / 10) * 108});
    if (fanned) node.setLocalRotation(-20.f + (i % 10) * 4.f);
    node.AddComponent<Image>(card);
    Node& label = node.CreateChild("value");
    label.setSize({90, 30});
    label.AddComponent<Text>(std::to_string((i * 7919) % 100000), 20).style.color =
        Color::Hex(0x111111FF);
  }
}

void RenderTable(benchmark::State& state, bool fanned) {
  World world;
  BuildTable(world, fanned);
  world.Step(1.f / 60);
  std::string error;
  auto context = RenderContext::CreateHeadless(error);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  SceneRenderer::DrawWorld(*context, world);  // uploads and rasterised text are cached after this
  for (auto _ : state) {
    SceneRenderer::DrawWorld(*context, world, Color::Hex(0x0B5D3BFF));
    SDL_RenderFlush(context->renderer());  // the software renderer draws when its queue flushes
    benchmark::DoNotOptimize(context->surface()->pixels);
  }
  state.counters["cards"] = kCards;
}

void BM_SoftwareFrame60Cards(benchmark::State& state) {
  RenderTable(state, false);
}
void BM_SoftwareFrame60CardsFanned(benchmark::State& state) {
  RenderTable(state, true);
}

BENCHMARK(BM_SoftwareFrame60Cards)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SoftwareFrame60CardsFanned)->Unit(benchmark::kMillisecond);

// The real three-player Gin table, its frames drawn in software as the game goes on: the busiest
// frames of the app. Argument 0 blends every picture, as the renderer did before opaque copies;
// 1 copies opaque pictures and blends tinted text and shapes itself; 2 also keeps the last frame
// and draws again only what changed.
void BM_GinTableFrame(benchmark::State& state) {
  bench::RunningTable table;
  std::string error;
  auto context = RenderContext::CreateHeadless(error);
  if (!context) {
    state.SkipWithError(error.c_str());
    return;
  }
  context->setOpaqueCopies(state.range(0) >= 1);
  context->setCoverageBlits(state.range(0) >= 1);
  context->setRetainedFrames(state.range(0) >= 2);
  double redrawn = 0;
  bench::FrameTimes times;
  for (auto _ : state) {
    state.PauseTiming();
    for (int frame = 0; frame < 7; ++frame) table.Frame();  // a fresh moment each draw
    state.ResumeTiming();
    times.Start();
    SceneRenderer::DrawWorld(*context, table.world());
    SDL_RenderFlush(context->renderer());
    times.Stop();
    benchmark::DoNotOptimize(context->surface()->pixels);
    redrawn += double(std::max<int64_t>(context->lastRedrawnPixels(), 0));
  }
  times.Report(state);
  // The share of the canvas drawn again per frame (retained frames only).
  state.counters["redrawn"] = benchmark::Counter(redrawn / (double(kCanvasWidth) * kCanvasHeight),
                                                 benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_GinTableFrame)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
