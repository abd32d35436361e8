// Passing over quiet frames instead of running them: what a headless run may do to go faster.
// It must come out exactly as running every frame does.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/backend/HeadlessBackend.h"
#include "engine/scene/Recorder.h"
#include "engine/scene/World.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tween.h"

namespace qm {
namespace {

using testing::kFrame;

// What happened, when, and where the beating node stood then.
struct Moment {
  std::string what;
  uint64_t frame;
  double time, realtime;
  float beat;
  bool operator==(const Moment&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Moment& m) {
  return out << m.what << " @" << m.frame << " t=" << m.time << " r=" << m.realtime
             << " beat=" << m.beat;
}

class Timeline {
 public:
  explicit Timeline(Node& beating) : beating_(beating) {}
  void Note(const std::string& what) {
    moments.push_back({what, Time::frameCount(), Time::time(), Time::realtimeSinceStartup(),
                       beating_.localScale().x});
  }
  std::vector<Moment> moments;

 private:
  Node& beating_;
};

// Round waits end a hair short of their frame on the float clock, within its tolerance.
Sequence GameBeats(Timeline& line) {
  for (int i = 0; i < 3; ++i) {
    co_await WaitForSeconds(1.5f);
    line.Note("game wait");
  }
  Time::setTimeScale(1.5f);
  co_await WaitForSeconds(2.f);
  line.Note("faster");
  // Slow enough for a physics step only every few frames: where the backlog stood after the
  // frames passed over decides which frames have one.
  Time::setTimeScale(0.2f);
  for (int i = 0; i < 3; ++i) {
    co_await NextPhysicsStep();
    line.Note("physics step");
  }
  Time::setTimeScale(1.f);
}

Sequence RealBeats(Timeline& line) {
  for (int i = 0; i < 5; ++i) {
    co_await WaitForSecondsRealtime(0.75f);
    line.Note("real wait");
  }
}

struct Played {
  std::vector<Moment> moments;
  uint64_t frames, framesRun;
  Vec2 movedTo;
};

// Ten seconds of timers, delayed calls and motions without steps, at 60 frames a second.
Played PlayTenSeconds(bool skipIdle) {
  World world;
  HeadlessBackend backend(world);
  backend.setSkipIdle(skipIdle);
  Node& node = world.sceneRoot().CreateChild("timers");
  Node& beating = world.sceneRoot().CreateChild("beating");
  Node& moving = world.sceneRoot().CreateChild("moving");
  Timeline line(beating);
  Tween::Scale(beating, 1.2f, 0.45f).Ease(Ease::InOutQuad).Loops(-1, LoopMode::Yoyo);
  node.StartSequence(GameBeats(line));
  node.StartSequence(RealBeats(line));
  node.Invoke("once", 2.5f, [&] {
    line.Note("once");
    Tween::MoveLocal(moving, {300, -40}, 1.1f);  // no step of its own
    Tween::Scale(moving, 2.f, 0.7f).Delay(0.4f).OnComplete([&] { line.Note("grown"); });
    Tween::RotateLocal(moving, 90, 0.3f).Loops(3, LoopMode::Yoyo).OnComplete([&] {
      line.Note("turned");
    });
  });
  node.InvokeRepeating("repeating", 0.5f, 0.8f, [&] { line.Note("repeating"); });
  backend.Step(600);
  Time::setTimeScale(1.f);
  return {line.moments, backend.frames(), backend.framesRun(), moving.localPosition()};
}

TEST(SkipQuietFramesTest, TimersFireOnTheSameFramesAtTheSameTimesAsFrameByFrame) {
  const Played everyFrame = PlayTenSeconds(false);
  const Played skipping = PlayTenSeconds(true);
  ASSERT_GT(everyFrame.moments.size(), 20u);
  EXPECT_EQ(skipping.moments, everyFrame.moments);
  EXPECT_EQ(skipping.movedTo.x, everyFrame.movedTo.x);
  EXPECT_EQ(skipping.movedTo.y, everyFrame.movedTo.y);
  EXPECT_EQ(everyFrame.frames, 600u);
  EXPECT_EQ(everyFrame.framesRun, 600u);
  EXPECT_EQ(skipping.frames, 600u);
  EXPECT_LT(skipping.framesRun, 60u);  // about one frame for each firing
}

// Throws in its second frame: the one just before the skip is tried.
class Throws : public Component {
 public:
  int updates = 0;
  void OnUpdate() override {
    if (++updates == 2) throw std::runtime_error("second frame");
  }
};

class AlwaysAnimating : public Component {
 public:
  bool Animating() const override { return true; }
};

class Stepping : public Component {
 public:
  void OnFixedUpdate() override {}
};

Sequence EveryFrameForever() {
  for (;;) co_await NextFrame();
}

TEST(SkipQuietFramesTest, NothingIsPassedOverWhileAFrameWouldDoSomething) {
  struct Case {
    const char* what;
    std::function<void(Node&)> start;       // two frames before the skip is tried
    std::function<void(Node&)> justBefore;  // between the last frame and the skip
    uint64_t skipped;
  };
  World::RegisterScene("Quiet", [](Node&) {});
  auto none = [](Node&) {};
  const std::vector<Case> cases = {
      {"nothing at all", none, none, 100},
      {"a motion without steps", [](Node& n) { Tween::Scale(n, 2.f, 1.f); }, none, 100},
      {"a delayed call in a second", none, [](Node& n) { n.Invoke("later", 1.f, [] {}); }, 59},
      {"a motion with a completion step, up to the frame it ends",
       [](Node& n) { Tween::Scale(n, 2.f, 1.f).OnComplete([] {}); }, none, 57},
      {"a motion with an update step", [](Node& n) { Tween::Scale(n, 2.f, 1.f).OnUpdate([] {}); },
       none, 0},
      {"a value handed to a setter", [](Node& n) { Tween::Value(n, 0, 1, 1, [](float) {}); }, none,
       0},
      {"a component animating", [](Node& n) { n.AddComponent<AlwaysAnimating>(); }, none, 0},
      {"a component not started yet", none, [](Node& n) { n.AddComponent<Stepping>(); }, 0},
      {"a component with a physics step", [](Node& n) { n.AddComponent<Stepping>(); }, none, 0},
      {"a sequence waiting frame by frame", [](Node& n) { n.StartSequence(EveryFrameForever()); },
       none, 0},
      {"a hook that failed in the last frame", [](Node& n) { n.AddComponent<Throws>(); }, none, 0},
      {"a destruction pending", [](Node& n) { n.CreateChild("doomed"); },
       [](Node& n) { n.child(0)->Destroy(); }, 0},
      {"a scene load pending", none, [](Node&) { World::Current().LoadScene("Quiet"); }, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World world;
    Node& node = world.sceneRoot().CreateChild("node");
    world.Step(kFrame);
    c.start(node);
    world.Step(kFrame);  // started, and what started under way
    world.Step(kFrame);
    c.justBefore(node);
    const uint64_t frame = Time::frameCount();
    const double time = Time::time();
    EXPECT_EQ(world.SkipQuietFrames(kFrame, 100), c.skipped);
    EXPECT_EQ(Time::frameCount(), frame + c.skipped);
    EXPECT_NEAR(Time::time(), time + c.skipped * double(kFrame), 1e-5);
  }
}

TEST(SkipQuietFramesTest, AHeadlessBackendAdvancesNoFurtherThanAsked) {
  World world;
  HeadlessBackend backend(world);
  backend.setSkipIdle(true);
  world.sceneRoot().CreateChild("timer").Invoke("due", 1.f, [] {});
  EXPECT_EQ(backend.Advance(0), 0u);
  EXPECT_EQ(backend.Advance(10), 10u);  // nine passed over, the last one run
  EXPECT_EQ(backend.framesRun(), 1u);
  EXPECT_EQ(backend.Advance(1000), 50u);  // passed over up to the frame it falls due, which ran
  EXPECT_EQ(backend.framesRun(), 2u);
  EXPECT_EQ(backend.frames(), 60u);
  backend.Step(100);
  EXPECT_EQ(backend.frames(), 160u);
  EXPECT_EQ(backend.framesRun(), 3u);
  backend.setSkipIdle(false);
  EXPECT_EQ(backend.Advance(1000), 1u);
  EXPECT_EQ(backend.framesRun(), 4u);
}

}  // namespace
}  // namespace qm
