// How long a World can rest between frames: what a window waits for before it steps again.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "engine/scene/Recorder.h"
#include "engine/scene/World.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tween.h"

namespace qm {
namespace {

using testing::kFrame;
using testing::WaitThenNote;

constexpr double kNever = std::numeric_limits<double>::infinity();

// Makes the world need each frame for as long as the flag is set, so a test can end the animation
// without removing the component.
class Playing : public Component {
 public:
  bool playing = true;
  bool Animating() const override { return playing; }
};

class QuietSecondsTest : public ::testing::Test {
 protected:
  // The time scale is static and would otherwise carry over into the next test.
  void TearDown() override { Time::setTimeScale(1); }
  World world;
  Node& node = world.sceneRoot().CreateChild("runner");
  std::vector<uint64_t> resumed;
};

TEST_F(QuietSecondsTest, WithNothingWaitingTheWorldCanRestForEver) {
  world.Step(kFrame);
  EXPECT_EQ(world.QuietSeconds(), kNever);
}

// After the step of 0.1 s, 0.5 s are left of the call, 0.8 s of the real-time wait and 1.4 s of
// the game-time wait; the shortest one counts.
TEST_F(QuietSecondsTest, LastsUntilTheFirstTimedStepOnEitherClock) {
  node.StartSequence(WaitThenNote(WaitForSeconds(1.5f), resumed));
  node.StartSequence(WaitThenNote(WaitForSecondsRealtime(0.9f), resumed));
  node.Invoke("later", 0.6f, [] {});
  world.Step(0.1f);
  EXPECT_NEAR(world.QuietSeconds(), 0.5, 1e-6);  // the delayed call
  node.CancelInvoke("later");
  EXPECT_NEAR(world.QuietSeconds(), 0.8, 1e-6);  // the real-time wait
  Time::setTimeScale(4);                         // the game-time wait comes first now
  // Game seconds are divided by the time scale to give real ones: 1.4 / 4 is 0.35, now less than
  // 0.8.
  EXPECT_NEAR(world.QuietSeconds(), 1.4 / 4, 1e-6);
  Time::setTimeScale(0);  // game time stands still: only real time is left
  EXPECT_NEAR(world.QuietSeconds(), 0.8, 1e-6);
}

TEST_F(QuietSecondsTest, ARestOfThatLengthEndsTheWaitInOneFrame) {
  node.StartSequence(WaitThenNote(WaitForSeconds(1.5f), resumed));
  world.Step(kFrame);
  const uint64_t restedFrom = Time::frameCount();
  // One long frame covers the whole remainder; the step must not cut its length short, or the wait
  // would still be open.
  world.Step(static_cast<float>(world.QuietSeconds()));
  EXPECT_EQ(resumed, std::vector<uint64_t>{restedFrom + 1});
  EXPECT_NEAR(Time::time(), 1.5, 1e-5);
}

Sequence EveryFrame(const bool& stop) {
  while (!stop) co_await NextFrame();
}

// Holds a reference to the flag, which must outlive the wait.
Sequence WaitForFlag(const bool& flag) {
  co_await WaitUntil([&flag] { return flag; });
}

TEST_F(QuietSecondsTest, NoRestWhileAnythingNeedsEveryFrame) {
  struct Case {
    const char* what;
    std::function<void()> start;
  };
  bool flag = false;
  const std::vector<Case> cases = {
      {"frame by frame", [&] { node.StartSequence(EveryFrame(flag)); }},
      {"condition", [&] { node.StartSequence(WaitForFlag(flag)); }},
      {"tween", [&] { Tween::Scale(node, 2.f, 1.f); }},
      {"animating component", [&] { node.AddComponent<Playing>(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    world.Step(kFrame);
    ASSERT_EQ(world.QuietSeconds(), kNever);
    c.start();
    world.Step(kFrame);  // under way, and started
    EXPECT_EQ(world.QuietSeconds(), 0);
    flag = true;
    if (auto* playing = node.GetComponent<Playing>()) playing->playing = false;
    // The world has to be at rest again before the next case; 90 frames outlast the one-second
    // tween.
    for (int i = 0; i < 90; ++i) world.Step(kFrame);  // let it end
    // Left set, the flag would end the next case's sequence as soon as it starts.
    flag = false;
  }
}

TEST_F(QuietSecondsTest, NoRestWithASceneLoadPending) {
  World::RegisterScene("Quiet", [](Node&) {});
  world.Step(kFrame);
  // The load is carried out by the next step, so until then that frame may not be put off.
  world.LoadScene("Quiet");
  EXPECT_EQ(world.QuietSeconds(), 0);
  world.Step(kFrame);
  EXPECT_EQ(world.QuietSeconds(), kNever);
}

TEST_F(QuietSecondsTest, AComponentThatHasNotStartedNeedsItsFrame) {
  world.Step(kFrame);
  // With the animation off, the missing start is the one reason left to need a frame.
  node.AddComponent<Playing>().playing = false;
  EXPECT_EQ(world.QuietSeconds(), 0);
  world.Step(kFrame);
  EXPECT_EQ(world.QuietSeconds(), kNever);
  node.AddComponent<Playing>().setEnabled(false);  // switched off: it neither starts nor plays
  world.Step(kFrame);
  EXPECT_EQ(world.QuietSeconds(), kNever);
}

}  // namespace
}  // namespace qm
