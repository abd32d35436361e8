/*
 * Checks that an exception thrown by a callback does not escape the frame. The parameterised test
 * arms one kind of callback on a node, steps the World, and reads both the reports caught by an
 * installed handler and the log of a witness node created later. Two further tests cover the
 * default handler's warning on stderr and a handler that itself throws. The handler is set by a
 * free function outside the World, so a test that replaces it must put the previous one back.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/scene/Guarded.h"
#include "engine/scene/Recorder.h"
#include "engine/scene/World.h"
#include "engine/sequence/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using testing::kFrame;

[[noreturn]] void Fail() {
  throw std::runtime_error("broken");
}

// Throws from whichever frame hook it is told to.
class Faulty : public Component {
 public:
  // Empty by default, which matches no hook name, so the component stays quiet until a test arms
  // it.
  std::string hook;
  void OnStart() override { Maybe("OnStart"); }
  void OnUpdate() override { Maybe("OnUpdate"); }
  void OnLateUpdate() override { Maybe("OnLateUpdate"); }
  void OnFixedUpdate() override { Maybe("OnFixedUpdate"); }
  void OnAppPaused(bool) override { Maybe("OnAppPaused"); }

 private:
  void Maybe(const char* name) {
    if (hook == name) Fail();
  }
};

Sequence FailsAfterAFrame() {
  // The body runs up to here when the sequence is started, so the throw comes from a later frame's
  // step rather than from StartSequence.
  co_await NextFrame();
  Fail();
}

// The condition holds off when first asked (inside the body), then throws in the frame's step.
Sequence WaitsOnABrokenCondition() {
  co_await WaitUntil([asked = 0]() mutable {
    // The first call sees asked at 0 and returns false; the second sees 1 and throws. The lambda
    // must be mutable to keep that count between calls.
    if (asked++ > 0) Fail();
    return false;
  });
}

struct FaultCase {
  const char* name;
  const char* reportedAs;
  std::function<void(Node& faulty)> arm;  // makes the node's callback of that kind throw
  bool every = false;                     // it throws again on every frame
};

class FrameErrorTest : public ::testing::TestWithParam<FaultCase> {
 protected:
  void SetUp() override {
    // The handler captures this fixture, so TearDown has to remove it before the fixture is gone.
    previous = SetCallbackErrorHandler([this](const CallbackError& e) {
      reports.push_back(e.what + " on " + e.owner + ": " + e.message);
    });
  }
  void TearDown() override { SetCallbackErrorHandler(previous); }

  CallbackErrorHandler previous;
  std::vector<std::string> reports;
  std::vector<std::string> log;
  World world;
};

// Whatever kind of callback throws, the frame reports it once and goes on: the components after
// it still get their hooks in that same frame, and later frames run as usual.
TEST_P(FrameErrorTest, ThrowingCallbackIsReportedOnceAndTheFrameGoesOn) {
  Node& faulty = world.sceneRoot().CreateChild("faulty");
  faulty.AddComponent<Faulty>();
  Node& witness = world.sceneRoot().CreateChild("witness");
  witness.AddComponent<testing::Recorder>(log, "w");
  // Gets the start hooks out of the way, so that the log cleared next holds only what follows the
  // arming.
  world.Step(kFrame);
  log.clear();
  GetParam().arm(faulty);
  world.Step(kFrame);
  EXPECT_THAT(log, ::testing::Contains("w:late"));
  EXPECT_THAT(log, ::testing::Contains("w:update"));
  // Ten more frames tell a callback that is dropped after its failure, with exactly one report,
  // from one that is called again. The repeating call's 0.05 s period is three frames, enough to
  // pass two reports.
  for (int i = 0; i < 10; ++i) world.Step(kFrame);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.front(), std::string(GetParam().reportedAs) + " on faulty: broken");
  if (GetParam().every)
    EXPECT_GT(reports.size(), 2u);
  else
    EXPECT_EQ(reports.size(), 1u);
}

// Each case's name becomes part of the test's name, so it must be unique and hold only letters,
// digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    EveryKind, FrameErrorTest,
    ::testing::Values(
        FaultCase{"FrameHook", "OnUpdate",
                  [](Node& n) { n.GetComponent<Faulty>()->hook = "OnUpdate"; }, true},
        FaultCase{"StartHook", "OnStart",
                  [](Node& n) { n.AddComponent<Faulty>().hook = "OnStart"; }},
        FaultCase{"DelayedCall", "delayed call", [](Node& n) { n.Invoke("Later", 0.f, Fail); }},
        FaultCase{"RepeatingDelayedCall", "delayed call",
                  [](Node& n) { n.InvokeRepeating("Tick", 0.f, 0.05f, Fail); }, true},
        FaultCase{"TweenCompletion", "tween step",
                  [](Node& n) {
                    Tween::MoveLocal(n, {5, 0}, 0.f).OnComplete(Fail);
                  }},
        FaultCase{"TweenUpdate", "tween step",
                  [](Node& n) {
                    // The tween lasts 1 s but the test runs only about 0.18 s after arming it. A
                    // single report therefore means that the failed tween is not stepped again.
                    Tween::MoveLocal(n, {5, 0}, 1.f).OnUpdate(Fail);
                  }},
        FaultCase{"TweenSetter", "tween step",
                  [](Node& n) { Tween::Float(n, 0, 1, 1.f, [](float) { Fail(); }); }},
        FaultCase{"SequenceBody", "sequence", [](Node& n) { n.StartSequence(FailsAfterAFrame()); }},
        FaultCase{"SequenceCondition", "sequence condition",
                  [](Node& n) { n.StartSequence(WaitsOnABrokenCondition()); }},
        FaultCase{"ButtonListener", "button listener",
                  [](Node& n) {
                    Button& button = n.AddComponent<Button>();
                    button.AddListener([](const std::string&) { Fail(); });
                    // This throws while the case is being armed, outside any frame. The error must
                    // be reported there and not come out of Click(), or the test would end here.
                    button.Click();
                  }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FrameErrorPolicyTest, DefaultHandlerWarnsWithTheNodeAndTheMessage) {
  World world;
  Node& node = world.sceneRoot().CreateChild("dealer");
  node.Invoke("Deal", 0.f, Fail);
  ::testing::internal::CaptureStderr();
  world.Step(kFrame);
  world.Step(kFrame);
  // The whole output is compared, so a second warning from the second step would fail the test
  // too.
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "[engine] a delayed call on 'dealer' failed: broken\n");
}

TEST(FrameErrorPolicyTest, AThrowingHandlerIsReportedAndTheFrameStillGoesOn) {
  World world;
  CallbackErrorHandler previous =
      SetCallbackErrorHandler([](const CallbackError&) { throw std::logic_error("handler"); });
  Node& node = world.sceneRoot().CreateChild("dealer");
  int later = 0;
  node.Invoke("Deal", 0.f, Fail);
  // Scheduled behind the failing call, so it runs only if neither the callback's exception nor the
  // handler's ends the round of delayed calls.
  node.Invoke("After", 0.f, [&] { ++later; });
  ::testing::internal::CaptureStderr();
  EXPECT_NO_THROW(world.Step(kFrame));
  EXPECT_NO_THROW(world.Step(kFrame));
  std::string warnings = ::testing::internal::GetCapturedStderr();
  SetCallbackErrorHandler(previous);
  EXPECT_THAT(warnings, ::testing::HasSubstr("the callback error handler failed"));
  EXPECT_EQ(later, 1);
}

}  // namespace
}  // namespace qm
