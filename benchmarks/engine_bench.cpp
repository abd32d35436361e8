#include <benchmark/benchmark.h>

#include <string>

#include "engine/scene/World.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tween.h"

namespace qm {
namespace {

// One frame of logic (no drawing) for a table-sized scene: 60 nodes, each moving back and forth
// and turning without end, as dealt cards and idle animations do.
void BM_FrameWithSixtyTweenedNodes(benchmark::State& state) {
  World world;
  Node& table = world.sceneRoot().CreateChild("Table");
  for (int i = 0; i < 60; ++i) {
    Node& card = table.CreateChild("Card" + std::to_string(i));
    card.setLocalPosition({i * 10.f, 0});
    Tween::MoveLocal(card, {i * 10.f, 200}, 0.5f + i * 0.01f)
        .Ease(Ease::InOutExpo)
        .Loops(-1, LoopMode::Yoyo);
    Tween::RotateLocal(card, 360, 1.f).Ease(Ease::Linear).Loops(-1);
  }
  for (auto _ : state) world.Step(1.f / 60);
  state.counters["tweens"] = static_cast<double>(world.tweens().activeCount());
}
BENCHMARK(BM_FrameWithSixtyTweenedNodes)->Unit(benchmark::kMicrosecond);

class Spinner : public Component {
 public:
  void OnUpdate() override { node().setLocalRotation(node().localRotation() + 1); }
};

Sequence Blink(Node& node) {
  for (;;) {
    co_await WaitForSeconds(0.25f);
    node.setLocalScale(node.localScale().x > 1 ? 1.f : 1.1f);
  }
}

// The same scene size driven by per-frame hooks, timed sequences and delayed calls instead.
void BM_FrameWithSixtyScriptedNodes(benchmark::State& state) {
  World world;
  Node& table = world.sceneRoot().CreateChild("Table");
  for (int i = 0; i < 60; ++i) {
    Node& card = table.CreateChild("Card" + std::to_string(i));
    card.AddComponent<Spinner>();
    card.StartSequence(Blink(card));
    card.InvokeRepeating("Tick", 0.1f, 0.1f, [&card] { card.setSize(card.size()); });
  }
  for (auto _ : state) world.Step(1.f / 60);
}
BENCHMARK(BM_FrameWithSixtyScriptedNodes)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qm
