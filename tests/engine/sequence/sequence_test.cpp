/*
 * Runs coroutine sequences and delayed calls on nodes and checks the frame in which each resumes,
 * stops or fails. StartSequence runs a body up to its first wait; after that world.Step drives it,
 * and the bodies write frame numbers or words into lists that the tests compare. Time scale,
 * holds, switching a node off and destroying it each act differently on waits and delayed calls,
 * so the cases set them side by side. Expected frame numbers count from the start of a test, at 60
 * frames to the second.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/scene/Recorder.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/TimerHold.h"
#include "engine/scene/World.h"
#include "engine/sequence/Sequence.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using testing::kFrame;
using testing::WaitThenNote;

class SequenceTest : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }
  std::string At() { return "@" + std::to_string(Time::frameCount()); }

  // Declared before the world and so destroyed after it: components and sequences in the world
  // keep references to this list.
  std::vector<std::string> log;
  World world;
  Node& node = world.sceneRoot().CreateChild("runner");
};

// 1.5 s at 60 frames a second is 90 frames. Frame 89 must not be enough, and rounding in the
// summed frame times must not push the end to frame 91.
TEST_F(SequenceTest, GameSecondsEndOnTheFrameThatReachesThem) {
  std::vector<uint64_t> resumedOn;
  node.StartSequence(WaitThenNote(WaitForSeconds(1.5f), resumedOn));
  Frames(89);
  EXPECT_TRUE(resumedOn.empty());
  Frames(1);
  EXPECT_THAT(resumedOn, ElementsAre(90u));
  EXPECT_EQ(node.runningSequences(), 0u);
}

TEST_F(SequenceTest, ZeroTimeScaleHoldsGameWaitsButNotRealTimeWaits) {
  std::vector<uint64_t> game, real;
  node.StartSequence(WaitThenNote(WaitForSeconds(0.5f), game));
  node.StartSequence(WaitThenNote(WaitForSecondsRealtime(0.5f), real));
  Time::setTimeScale(0);
  Frames(60);
  EXPECT_TRUE(game.empty());
  EXPECT_THAT(real, ElementsAre(30u));
  Time::setTimeScale(1);
  Frames(30);
  // The 60 frames at scale 0 add nothing to the game wait; its 0.5 s are the 30 frames after them,
  // which makes frame 90.
  EXPECT_THAT(game, ElementsAre(90u));
}

// A question over the node holds it and what lies below it: their real and game waits and
// delayed calls stand still while the question lives, and each keeps the time it had left; the
// question's own waits run.
TEST_F(SequenceTest, ATimerHoldStopsTheHeldNodesClocksUntilItsPopupGoes) {
  std::vector<uint64_t> game, real, child, called, asked;
  node.StartSequence(WaitThenNote(WaitForSeconds(0.5f), game));
  node.StartSequence(WaitThenNote(WaitForSecondsRealtime(1.f), real));
  node.Invoke("later", 0.75f, [&] { called.push_back(Time::frameCount()); });
  Node& part = node.CreateChild("part");
  part.StartSequence(WaitThenNote(WaitForSecondsRealtime(0.5f), child));
  Frames(15);
  // The popup lies below the node it holds, yet its own wait has to run: started at frame 15, its
  // 0.5 s end at frame 45.
  Node& popup = node.CreateChild("popup");
  TimerHold::WhileOpen(popup, node);
  // Both holds cover the same node. Destroying the popup takes the inner node with it, so both end
  // together.
  TimerHold::WhileOpen(popup.CreateChild("inner"), node);  // holds nest
  popup.StartSequence(WaitThenNote(WaitForSecondsRealtime(0.5f), asked));
  Frames(120);
  EXPECT_TRUE(game.empty());
  EXPECT_TRUE(real.empty());
  EXPECT_TRUE(called.empty());
  EXPECT_TRUE(child.empty());
  EXPECT_THAT(asked, ElementsAre(45u));
  // Nothing but held waits is left: a resting loop sleeps on.
  const Scheduler::Due due = world.scheduler().NextDue();
  EXPECT_FALSE(due.everyFrame);
  EXPECT_EQ(due.gameTime, std::numeric_limits<double>::infinity());
  EXPECT_EQ(due.realTime, std::numeric_limits<double>::infinity());
  popup.Destroy();
  // This frame carries out the release and does not yet count towards the held waits; their
  // remaining time is measured from here.
  Frames(1);
  const uint64_t released = Time::frameCount();
  Frames(60);
  // 15 frames had passed of each wait: the rest follows the release.
  EXPECT_THAT(game, ElementsAre(released + 15));
  // After the 0.25 s before the hold, 0.25 s are left of the 0.5 s waits (15 frames), 0.5 s of the
  // 0.75 s call (30) and 0.75 s of the 1 s wait (45).
  EXPECT_THAT(child, ElementsAre(released + 15));
  EXPECT_THAT(called, ElementsAre(released + 30));
  EXPECT_THAT(real, ElementsAre(released + 45));
}

// Starts its sequences from its first update, before the frame's sequence step.
class Starter : public Component {
 public:
  std::vector<Sequence> pending;
  void OnUpdate() override {
    for (auto& sequence : pending) node().StartSequence(std::move(sequence));
    // The sequences have been moved out; without clearing, the next update would hand over the
    // empty shells.
    pending.clear();
  }
};

// The sequences start in the update of frame 1, and that frame's sequence step is still to come.
// Even a wait of zero seconds must not resume there, so all three note frame 2.
TEST_F(SequenceTest, EveryWaitLastsAtLeastUntilTheNextFrame) {
  std::vector<uint64_t> resumedOn;
  Starter& starter = node.AddComponent<Starter>();
  starter.pending.push_back(WaitThenNote(WaitForSeconds(0), resumedOn));
  starter.pending.push_back(WaitThenNote(NextFrame(), resumedOn));
  starter.pending.push_back(WaitThenNote(WaitForSecondsRealtime(0), resumedOn));
  world.Step(kFrame);
  EXPECT_TRUE(resumedOn.empty());
  world.Step(kFrame);
  EXPECT_THAT(resumedOn, ElementsAre(2u, 2u, 2u));
}

// Notes where in the frame each hook and each resumption falls.
class FrameProbe : public Component {
 public:
  // Keeps a reference to the caller's list, which must live as long as the node that carries the
  // probe.
  explicit FrameProbe(std::vector<std::string>& log) : log_(log) {}
  void OnUpdate() override { log_.push_back("update"); }
  void OnLateUpdate() override { log_.push_back("late"); }
  void OnFixedUpdate() override { log_.push_back("fixed"); }

 private:
  std::vector<std::string>& log_;
};

// Passes through three kinds of wait in turn, so its entries between those of the probe show where
// in the frame each kind resumes.
Sequence Phases(std::vector<std::string>& log) {
  co_await NextFrame();
  log.push_back("next frame");
  co_await EndOfFrame();
  log.push_back("end of frame");
  co_await NextPhysicsStep();
  log.push_back("physics step");
}

TEST_F(SequenceTest, WaitsResumeAtTheirPlaceInTheFrame) {
  node.AddComponent<FrameProbe>(log);
  world.Step(0.01f);  // starts the probe; too short for a physics step
  log.clear();
  node.StartSequence(Phases(log));
  // The sequence was started between frames, so its first wait already ends in this one, after the
  // updates. The end-of-frame wait then ends in the same frame, after the late updates.
  world.Step(0.01f);  // a physics step falls due (0.02 s in all) before the updates
  EXPECT_THAT(log, ElementsAre("fixed", "update", "next frame", "late", "end of frame"));
  log.clear();
  world.Step(0.01f);  // no physics step in this frame
  world.Step(0.01f);
  // The first two entries belong to the frame without a physics step. In the second frame the
  // backlog reaches 0.02 s again, and the wait resumes right after the fixed update, ahead of the
  // normal one.
  EXPECT_THAT(log, ElementsAre("update", "late", "fixed", "physics step", "update", "late"));
}

TEST_F(SequenceTest, WaitUntilResumesInTheFirstFrameTheConditionHolds) {
  bool open = false;
  std::vector<uint64_t> resumedOn;
  // The condition reads the variable by reference and is asked again in later frames, so the
  // change below is seen in frame 6.
  node.StartSequence(WaitThenNote(WaitUntil([&] { return open; }), resumedOn));
  Frames(5);
  open = true;
  Frames(1);
  EXPECT_THAT(resumedOn, ElementsAre(6u));
  node.StartSequence(WaitThenNote(WaitUntil([] { return true; }), resumedOn));
  EXPECT_THAT(resumedOn, ElementsAre(6u, 6u));  // already true: no wait at all
}

// Waits before it fails, so the exception arises when the sequence is resumed and has to travel
// from there to the awaiting caller.
Sequence Inner(std::vector<std::string>& log, bool fail) {
  log.push_back("inner begins");
  co_await WaitForSeconds(0.1f);
  if (fail) throw std::runtime_error("inner failed");
  log.push_back("inner ends @" + std::to_string(Time::frameCount()));
}

Sequence Outer(std::vector<std::string>& log, bool innerFails) {
  log.push_back("outer begins");
  try {
    co_await Inner(log, innerFails);
  } catch (const std::runtime_error& e) {
    log.push_back(e.what());
  }
  // Stands after the handler because C++ does not allow co_await inside a catch block. Both
  // outcomes thus share this last wait.
  co_await NextFrame();
  log.push_back("outer ends @" + std::to_string(Time::frameCount()));
}

TEST_F(SequenceTest, NestedSequenceRunsInsideItsCallerAndHandsBackItsFailure) {
  node.StartSequence(Outer(log, false));
  EXPECT_THAT(log, ElementsAre("outer begins", "inner begins"));  // up to the first wait at once
  Frames(7);
  // 0.1 s is six frames, so the inner part ends at frame 6 and the outer one after one more. The
  // second run starts at frame 7, fails at 13 and ends at 14.
  EXPECT_THAT(log, ElementsAre("outer begins", "inner begins", "inner ends @6", "outer ends @7"));

  log.clear();
  node.StartSequence(Outer(log, true));
  Frames(7);
  EXPECT_THAT(log, ElementsAre("outer begins", "inner begins", "inner failed", "outer ends @14"));
}

// Has no end of its own and counts through a reference, so the world must not be stepped once the
// counter has gone out of scope while this still runs.
Sequence Forever(int& ticks) {
  for (;;) {
    co_await NextFrame();
    ++ticks;
  }
}

// The wait comes first so that the exception is thrown during a world step and not inside
// StartSequence.
Sequence FailsLater() {
  co_await NextFrame();
  throw std::runtime_error("deal went wrong");
}

TEST_F(SequenceTest, FailingSequenceIsReportedAndEndsAlone) {
  int ticks = 0;
  node.StartSequence(Forever(ticks));
  node.StartSequence(FailsLater());
  ::testing::internal::CaptureStderr();
  Frames(3);
  std::string report = ::testing::internal::GetCapturedStderr();
  EXPECT_THAT(report, ::testing::HasSubstr("'runner'"));
  EXPECT_THAT(report, ::testing::HasSubstr("deal went wrong"));
  // The failed sequence is gone while its neighbour on the same node keeps ticking in all three
  // frames.
  EXPECT_EQ(node.runningSequences(), 1u);
  EXPECT_EQ(ticks, 3);
}

TEST_F(SequenceTest, DestroyedNodeNeverRunsItsSequencesOrDelayedCalls) {
  int ticks = 0, calls = 0;
  node.StartSequence(Forever(ticks));
  node.Invoke("Later", 0.1f, [&] { ++calls; });
  Node& child = node.CreateChild("child");
  child.StartSequence(Forever(ticks));
  child.Invoke("Later", 0.1f, [&] { ++calls; });
  Frames(2);
  // Two sequences over two frames make four ticks. The delayed calls are due at frame 6, so they
  // are still pending when the node is destroyed.
  EXPECT_EQ(ticks, 4);
  node.Destroy();
  // Sequences and calls end within Destroy itself; no frame has to pass first.
  EXPECT_EQ(node.runningSequences(), 0u);
  EXPECT_FALSE(node.IsInvoking("Later"));
  Frames(20);
  EXPECT_EQ(ticks, 4);
  EXPECT_EQ(calls, 0);
}

TEST_F(SequenceTest, FreeingADetachedNodeEndsItsDelayedCalls) {
  int calls = 0;
  Node& loose = node.CreateChild("loose");
  loose.Invoke("Later", 0.1f, [&] { ++calls; });
  // Detaching hands over ownership, and the reset frees the node on the spot without going through
  // Destroy. The scheduler must not run a call left behind by it.
  loose.DetachFromParent().reset();
  Frames(20);
  EXPECT_EQ(calls, 0);
}

TEST_F(SequenceTest, SwitchedOffNodeStopsItsSequencesForGood) {
  int ticks = 0;
  Node& child = node.CreateChild("child");
  child.StartSequence(Forever(ticks));
  Frames(1);
  node.SetActive(false);  // the parent: the child is switched off too
  EXPECT_EQ(child.runningSequences(), 0u);
  node.SetActive(true);
  Frames(5);
  // Switching the node on again does not revive the sequence: the one tick from before remains.
  EXPECT_EQ(ticks, 1);
  node.SetActive(false);
  // An id of 0 means that nothing was started.
  EXPECT_EQ(node.StartSequence(Forever(ticks)), 0u);  // refused while off
}

TEST_F(SequenceTest, StopSequenceEndsOnlyThatOne) {
  int a = 0, b = 0;
  uint64_t first = node.StartSequence(Forever(a));
  node.StartSequence(Forever(b));
  Frames(1);
  node.StopSequence(first);
  Frames(3);
  EXPECT_EQ(a, 1);
  EXPECT_EQ(b, 4);
  EXPECT_EQ(node.runningSequences(), 1u);
}

// Destroy does not cut the running body short: it goes on to its next wait and is dropped there.
Sequence DestroysItsOwnNode(Node& self, std::vector<std::string>& log) {
  co_await NextFrame();
  self.Destroy();
  log.push_back("ran on after Destroy");
  co_await NextFrame();
  log.push_back("resumed after Destroy");
}

Sequence FreesItsOwnNode(Node& self, std::vector<std::string>& log) {
  co_await NextFrame();
  // The node is freed while its own sequence is running, so the coroutine's state has to outlive
  // it. From here on self refers to nothing and must not be used.
  self.DetachFromParent().reset();
  log.push_back("ran on after free");
  co_await NextFrame();
  log.push_back("resumed after free");
}

TEST_F(SequenceTest, BodyMayDestroyItsOwnNode) {
  Node& doomed = node.CreateChild("doomed");
  doomed.StartSequence(DestroysItsOwnNode(doomed, log));
  Node& freed = node.CreateChild("freed");
  freed.StartSequence(FreesItsOwnNode(freed, log));
  Frames(5);
  EXPECT_THAT(log, ElementsAre("ran on after Destroy", "ran on after free"));
  EXPECT_EQ(node.childCount(), 0u);
}

TEST_F(SequenceTest, DelayedCallRunsOnItsFrameEvenWhileTheNodeIsOff) {
  std::vector<uint64_t> ranOn;
  node.Invoke("NextTurn", 1.5f, [&] { ranOn.push_back(Time::frameCount()); });
  // Unlike a sequence, a delayed call survives its node being switched off.
  node.SetActive(false);
  EXPECT_TRUE(node.IsInvoking("NextTurn"));
  Frames(89);
  EXPECT_TRUE(ranOn.empty());
  Frames(1);
  EXPECT_THAT(ranOn, ElementsAre(90u));
  EXPECT_FALSE(node.IsInvoking("NextTurn"));
}

TEST_F(SequenceTest, CancelInvokeDropsEveryCallOfThatNameOnly) {
  std::vector<std::string> ran;
  node.Invoke("a", 0.1f, [&] { ran.push_back("a1"); });
  node.Invoke("a", 0.2f, [&] { ran.push_back("a2"); });
  node.Invoke("b", 0.1f, [&] { ran.push_back("b"); });
  node.CancelInvoke("a");
  EXPECT_FALSE(node.IsInvoking("a"));
  EXPECT_TRUE(node.IsInvoking("b"));
  Frames(30);
  EXPECT_THAT(ran, ElementsAre("b"));
}

TEST_F(SequenceTest, DelayedCallsRunInGameTimeInDueOrder) {
  std::vector<std::string> ran;
  node.Invoke("late", 0.35f, [&] { ran.push_back("late" + At()); });
  node.Invoke("early", 0.1f, [&] { ran.push_back("early" + At()); });
  node.InvokeRepeating("tick", 0.1f, 0.1f, [&] { ran.push_back("tick" + At()); });
  Time::setTimeScale(0);
  Frames(30);
  EXPECT_TRUE(ran.empty());
  Time::setTimeScale(1);
  Frames(21);
  node.CancelInvoke("tick");
  // The clock starts moving after frame 30: 0.1 s is frame 36 and 0.35 s is frame 51. Calls due
  // together run in the order they were made, early before tick, and the next tick would fall on
  // frame 54.
  EXPECT_THAT(ran, ElementsAre("early@36", "tick@36", "tick@42", "tick@48", "late@51"));
}

TEST_F(SequenceTest, DelayedCallMayScheduleItselfAgainWithoutLooping) {
  int calls = 0;
  std::function<void()> again = [&] {
    ++calls;
    // Already due when it is made, yet it must wait for the next frame, or this one would never
    // finish. Three frames therefore give three calls.
    node.Invoke("again", 0, again);
  };
  node.Invoke("again", 0, again);
  Frames(3);
  EXPECT_EQ(calls, 3);
}

// Uses no fixture, so that no World stands behind the node.
TEST(DelayedCallTest, NodeOutsideAnyWorldIgnoresDelayedCalls) {
  Node loose("loose");
  int calls = 0;
  ::testing::internal::CaptureStderr();
  EXPECT_NO_THROW(loose.Invoke("Later", 0.1f, [&] { ++calls; }));
  EXPECT_NO_THROW(loose.InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++calls; }));
  ::testing::internal::GetCapturedStderr();
  EXPECT_FALSE(loose.IsInvoking("Tick"));
  EXPECT_EQ(calls, 0);
}

TEST_F(SequenceTest, DelayedCallBoundToAnotherNodeIsDroppedOnceThatNodeIsGone) {
  Node& seat = world.sceneRoot().CreateChild("seat");
  int calls = 0;
  // The name is kept on node, but the call lives no longer than seat.
  node.Invoke(seat, "Deal", 0.1f, [&] { ++calls; });
  // Adds 10 and not 1, so a wrong total shows which of the two calls ran.
  node.Invoke(seat, "Fold", 0.1f, [&] { calls += 10; });
  node.CancelInvoke("Fold");  // kept by name on the node it was made on
  EXPECT_TRUE(node.IsInvoking("Deal"));
  seat.Destroy();
  Frames(20);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(node.IsInvoking("Deal"));

  Node& other = world.sceneRoot().CreateChild("other");
  node.Invoke(other, "Deal", 0.1f, [&] { ++calls; });
  Frames(10);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace qm
