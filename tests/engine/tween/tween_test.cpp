/*
 * Checks the easing curves and the punch wave as plain functions, then drives tweens through a
 * World stepped by hand. The tween tests share one node and advance time with a fixed frame of a
 * sixtieth of a second, so a duration of 0.5 s is thirty frames and the position at a given frame
 * can be worked out on paper. A tween is started by a static call on a node, takes its options by
 * chaining, and moves when the World is stepped. Later tests cover how tweens end: by finishing,
 * by being killed, or with their node.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>
#include <stdexcept>

#include "engine/scene/Recorder.h"
#include "engine/scene/World.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenRunner.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
using testing::kFrame;

// One point on a curve: at progress t, from 0 to 1, the ease must give the expected value. The
// Back eases may leave the range 0 to 1, so expected may too.
struct EaseCase {
  Ease ease;
  float t;
  float expected;
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

// The tolerance absorbs float rounding in the powers; the hand-worked values are given to about
// seven digits.
TEST_P(EaseTest, CurveHasItsKnownValue) {
  const EaseCase& c = GetParam();
  EXPECT_NEAR(EaseValue(c.ease, c.t), c.expected, 1e-5f);
}

// Values worked out by hand from the closed forms: quad 1-(1-t)^2, expo 2^(10t-10), back with
// the overshoot constant 1.70158.
INSTANTIATE_TEST_SUITE_P(
    KnownPoints, EaseTest,
    ::testing::Values(EaseCase{Ease::Linear, 0.3f, 0.3f}, EaseCase{Ease::OutQuad, 0, 0},
                      EaseCase{Ease::OutQuad, 0.5f, 0.75f}, EaseCase{Ease::OutQuad, 1, 1},
                      EaseCase{Ease::InQuad, 0.5f, 0.25f}, EaseCase{Ease::InOutQuad, 0.25f, 0.125f},
                      EaseCase{Ease::InOutQuad, 0.75f, 0.875f}, EaseCase{Ease::InExpo, 0, 0},
                      EaseCase{Ease::InExpo, 0.5f, 0.03125f}, EaseCase{Ease::InExpo, 1, 1},
                      EaseCase{Ease::OutExpo, 0, 0}, EaseCase{Ease::OutExpo, 0.5f, 0.96875f},
                      EaseCase{Ease::OutExpo, 0.1f, 0.5f}, EaseCase{Ease::OutExpo, 1, 1},
                      EaseCase{Ease::InOutExpo, 0.25f, 0.015625f},
                      EaseCase{Ease::InOutExpo, 0.5f, 0.5f}, EaseCase{Ease::InOutExpo, 1, 1},
                      EaseCase{Ease::InBack, 0, 0}, EaseCase{Ease::InBack, 0.5f, -0.0876975f},
                      EaseCase{Ease::InBack, 1, 1}, EaseCase{Ease::OutBack, 0, 0},
                      EaseCase{Ease::OutBack, 0.5f, 1.0876975f}, EaseCase{Ease::OutBack, 1, 1},
                      EaseCase{Ease::InOutBack, 0, 0}, EaseCase{Ease::InOutBack, 0.5f, 0.5f},
                      EaseCase{Ease::InOutBack, 0.25f, -0.0996818f},
                      EaseCase{Ease::InOutBack, 1, 1}));

// With four swings each takes a quarter of the time and peaks in its middle. The peaks shrink by a
// quarter each time: 1, then 0.75, then 0.5. The third argument scales the swings that go below
// the start.
TEST(PunchWaveTest, SwingsOutFirstThenAlternatesAndSettles) {
  EXPECT_FLOAT_EQ(PunchWave(0, 4, 1), 0);
  EXPECT_FLOAT_EQ(PunchWave(1, 4, 1), 0);
  EXPECT_NEAR(PunchWave(0.125f, 4, 1), 1, 1e-5f);       // top of the first swing
  EXPECT_NEAR(PunchWave(0.375f, 4, 1), -0.75f, 1e-5f);  // second swing, below the start
  // The same moment as above with the backward swing halved: 0.75 * 0.5 = 0.375, below zero.
  EXPECT_NEAR(PunchWave(0.375f, 4, 0.5f), -0.375f, 1e-5f);
  // The third swing goes outward again, so a factor of 0 leaves its height of 0.5 untouched.
  EXPECT_NEAR(PunchWave(0.625f, 4, 0), 0.5f, 1e-5f);
  EXPECT_NEAR(PunchWave(0.5f, 1, 1), 1, 1e-5f);  // a single swing out and back
}

// Gives each test a fresh World with one node at the origin. The node's initializer uses the
// world, so world must stay declared first.
class TweenTest : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) world.Step(kFrame);
  }

  World world;
  Node& node = world.sceneRoot().CreateChild("moving");
};

TEST_F(TweenTest, MoveReachesItsTargetOnTimeAndCompletesOnce) {
  int updates = 0, completions = 0;
  Tween::MoveLocal(node, {100, 0}, 0.5f)
      .Ease(Ease::Linear)
      .OnUpdate([&] { ++updates; })
      .OnComplete([&] { ++completions; });
  Frames(15);
  // Fifteen frames are 0.25 s, half of the linear tween, hence half of 100.
  EXPECT_NEAR(node.localPosition().x, 50, 1e-3f);
  Frames(15);
  // Compared exactly: the last frame must land on the target itself and not on a rounded
  // neighbour.
  EXPECT_EQ(node.localPosition(), Vec2(100, 0));
  EXPECT_EQ(completions, 1);
  // One update per frame, the finishing frame included.
  EXPECT_EQ(updates, 30);
  Frames(10);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(Tween::IsTweening(node));
}

TEST_F(TweenTest, DelayPostponesTheStartAndTheStartValue) {
  Tween::MoveLocal(node, {60, 0}, 0.5f).Ease(Ease::Linear).Delay(0.5f);
  Frames(15);
  // Halfway through the delay of thirty frames.
  node.setLocalPosition({30, 0});  // moved during the delay: the tween starts from here
  Frames(15);
  // The delay has just run out, so the node still stands where it was put.
  EXPECT_NEAR(node.localPosition().x, 30, 1e-3f);
  Frames(15);
  // Half of the way from 30 to 60. Had the start value been read when the tween was created, this
  // would be 30, half of the way from 0.
  EXPECT_NEAR(node.localPosition().x, 45, 1e-3f);
}

TEST_F(TweenTest, KilledTweenStopsWithoutCompletingUnlessAsked) {
  int completions = 0;
  TweenHandle plain = Tween::Scale(node, 3.f, 1).OnComplete([&] { ++completions; });
  Frames(10);
  // Read before the kill, so the comparison below shows that the scale neither moves on nor jumps
  // to its end value.
  Vec2 reached = node.localScale();
  Tween::Kill(plain);
  Frames(60);
  EXPECT_EQ(node.localScale(), reached);
  EXPECT_EQ(completions, 0);
  EXPECT_FALSE(plain.IsActive());

  TweenHandle finished = Tween::RotateLocal(node, 90, 1).OnComplete([&] { ++completions; });
  // Killing with true finishes the tween on the spot: no frame has run since it was created, yet
  // the node is at its end value and the completion has been called.
  finished.Kill(true);
  EXPECT_FLOAT_EQ(node.localRotation(), 90);
  EXPECT_EQ(completions, 1);
}

// Two tweens of different kinds on one node are both ended and counted, while a tween on a sibling
// goes on.
TEST_F(TweenTest, KillAllEndsOnlyThatNodesTweens) {
  Node& other = world.sceneRoot().CreateChild("other");
  Tween::MoveLocal(node, {10, 10}, 1);
  Tween::Scale(node, 2.f, 1);
  TweenHandle kept = Tween::Scale(other, 2.f, 1);
  EXPECT_EQ(Tween::KillAll(node), 2);
  EXPECT_FALSE(Tween::IsTweening(node));
  EXPECT_TRUE(kept.IsActive());
}

TEST_F(TweenTest, DestroyedNodeDropsItsTweensSilently) {
  int calls = 0;
  Node& doomed = node.CreateChild("doomed");
  Tween::MoveLocal(doomed, {10, 0}, 0.2f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
  Frames(2);
  // Drops the updates counted while the node was alive, so whatever is counted from here on came
  // after the destruction.
  calls = 0;
  node.Destroy();  // the parent: the whole subtree goes
  // Well past the twelve frames the tween would have needed, so a completion that was still
  // pending would show.
  Frames(30);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(world.tweens().activeCount(), 0u);
}

TEST_F(TweenTest, RealTimeTweenRunsWhileGameTimeIsFrozen) {
  TweenHandle game = Tween::MoveLocal(node, {10, 0}, 0.5f);
  Node& other = world.sceneRoot().CreateChild("other");
  Tween::MoveLocal(other, {10, 0}, 0.5f).UseRealTime();
  // A scale of 0 stops game time for the first tween, while the second follows real time and gets
  // its full thirty frames.
  Time::setTimeScale(0);
  Frames(30);
  EXPECT_EQ(other.localPosition(), Vec2(10, 0));
  EXPECT_EQ(node.localPosition(), Vec2(0, 0));
  EXPECT_TRUE(game.IsActive());
  // The scale is set on Time and not on this World, so it is put back for the tests that follow.
  Time::setTimeScale(1);
}

// The targets are given in world terms although the parent is both moved and turned. A world
// rotation of 90 under a parent at 45 leaves 45 for the child's own rotation.
TEST_F(TweenTest, WorldMoveAndRotateFollowTheCanvas) {
  Node& parent = world.sceneRoot().CreateChild("parent");
  parent.setLocalPosition({100, 0});
  parent.setLocalRotation(45);
  Node& child = parent.CreateChild("child");
  Tween::MoveWorld(child, {200, 100}, 0.1f);
  Tween::RotateWorld(child, 90, 0.1f);
  Frames(6);
  EXPECT_NEAR(child.worldPosition().x, 200, 1e-3f);
  EXPECT_NEAR(child.worldPosition().y, 100, 1e-3f);
  EXPECT_NEAR(child.localRotation(), 45, 1e-3f);
}

TEST_F(TweenTest, PathIsTravelledAtEvenSpeedThroughEachPoint) {
  // From (0,0): 30 to the right, then 10 down: a quarter of the way is x = 10.
  Tween::MovePath(node, {{30, 0}, {30, 10}}, 0.4f).Ease(Ease::Linear);
  // The path is 40 long and takes 24 frames, so six frames cover 10. If each leg took the same
  // time instead, x would already be 15.
  Frames(6);
  EXPECT_NEAR(node.localPosition().x, 10, 1e-3f);
  Frames(12);
  // Eighteen frames cover 30 of the 40, which is exactly the corner.
  EXPECT_NEAR(node.localPosition().x, 30, 1e-3f);
  EXPECT_NEAR(node.localPosition().y, 0, 1e-3f);
  Frames(3);
  // Three more frames cover 5 of the second leg.
  EXPECT_NEAR(node.localPosition().y, 5, 1e-3f);
  Frames(3);
  EXPECT_EQ(node.localPosition(), Vec2(30, 10));
}

TEST_F(TweenTest, PunchScaleReturnsToTheStartingScale) {
  node.setLocalScale(1.5f);
  float highest = 0;
  Tween::PunchScale(node, 1.f, 0.5f, 1).OnUpdate([&] {
    highest = std::max(highest, node.localScale().x);
  });
  Frames(30);
  // The punch is added to the scale the node had: 1.5 + 1 = 2.5 at the top of its single swing.
  EXPECT_NEAR(highest, 2.5f, 0.01f);
  EXPECT_EQ(node.localScale(), Vec2(1.5f, 1.5f));
}

TEST_F(TweenTest, ValueTweenFeedsItsSetterFromStartToEnd) {
  std::vector<float> seen;
  Tween::Float(node, 1, 0.3f, 0.05f, [&](float v) { seen.push_back(v); }).Ease(Ease::Linear);
  Frames(5);
  // The tween lasts three frames, so the two extra frames must not call the setter again. The
  // assert also protects the indexing below.
  ASSERT_EQ(seen.size(), 3u);
  // The first call comes after a frame has passed, with a third of the way done, so the start
  // value 1 itself is not reported.
  EXPECT_NEAR(seen[0], 1 - 0.7f / 3, 1e-4f);
  EXPECT_FLOAT_EQ(seen[2], 0.3f);
}

TEST_F(TweenTest, LoopingTweenRestartsOrSwingsBackUntilKilled) {
  TweenHandle restart = Tween::MoveLocal(node, {10, 0}, 0.1f).Ease(Ease::Linear).Loops(-1);
  Node& other = world.sceneRoot().CreateChild("other");
  Tween::MoveLocal(other, {10, 0}, 0.1f).Ease(Ease::Linear).Loops(3, LoopMode::Yoyo);
  Frames(9);  // one and a half plays; the endless one moves in steps (see below)
  // Both tweens are at 5 here, one on its second way out and the other on its way back. The
  // endless one may be off by half a step because it moves in steps.
  EXPECT_NEAR(node.localPosition().x, 5, TweenRunner::kOrnamentPixels / 2 + 1e-3f);
  EXPECT_NEAR(other.localPosition().x, 5, 1e-3f);
  Frames(9);  // three plays: the yoyo ends where its third play ends
  EXPECT_NEAR(other.localPosition().x, 10, 1e-3f);
  EXPECT_FALSE(Tween::IsTweening(other));
  EXPECT_TRUE(restart.IsActive());
}

// An endless loop that only moves its node (a bobbing hint) moves in even steps of at most
// kOrnamentPixels, and the World is quiet until its next step, so a window rests in between.
TEST_F(TweenTest, EndlessLoopsMoveInEvenStepsAndTheWorldIsQuietBetweenThem) {
  Tween::MoveLocal(node, {10, 0}, 0.45f).Ease(Ease::InOutQuad).Loops(-1, LoopMode::Yoyo);
  // Lets the loop take its first frame before the quiet time is asked for.
  Frames(1);
  std::set<float> places{node.localPosition().x};
  for (int step = 0; step < 24; ++step) {
    const double quiet = world.QuietSeconds();
    // The wait must be longer than 0.01 s, which also keeps the shortened step below greater than
    // zero.
    ASSERT_GT(quiet, 0.01) << step;
    const float before = node.localPosition().x;
    // Stops 5 ms short of the announced moment, when nothing may have moved yet. The 5 ms after it
    // must then bring the change, so the quiet time is neither too long nor too short.
    world.Step(float(quiet) - 0.005f);
    EXPECT_EQ(node.localPosition().x, before) << "just before step " << step;
    world.Step(0.005f);
    const float after = node.localPosition().x;
    EXPECT_NE(after, before) << "at step " << step;
    EXPECT_LE(std::fabs(after - before), TweenRunner::kOrnamentPixels + 1e-3f) << step;
    places.insert(after);
  }
  // A set sorts the places and merges repeats. One way takes five steps, so 24 steps cover more
  // than two full trips out and back, and both directions must stop at the same six places.
  EXPECT_THAT(places, ElementsAre(0, 2, 4, 6, 8, 10));
}

// Loops that end, run a step of their own, or turn (whose reach is not known) move every frame.
TEST_F(TweenTest, OtherTweensKeepTheWorldBusyEveryFrame) {
  // Each entry lacks one thing that lets a loop rest: it ends after three plays, has an update
  // step, turns instead of moving, or does not loop at all.
  const std::function<void(Node&)> tweens[] = {
      [](Node& n) {
        Tween::MoveLocal(n, {10, 0}, 0.45f).Loops(3, LoopMode::Yoyo);
      },
      [](Node& n) {
        Tween::MoveLocal(n, {10, 0}, 0.45f).Loops(-1).OnUpdate([] {});
      },
      [](Node& n) { Tween::RotateLocal(n, 360, 1).Loops(-1); },
      [](Node& n) {
        Tween::MoveLocal(n, {10, 0}, 0.45f);
      },
  };
  for (size_t i = 0; i < std::size(tweens); ++i) {
    Node& moving = world.sceneRoot().CreateChild("busy");
    // Left alone this loop would let the World rest, so a zero below shows that one busy tween is
    // enough to keep it awake.
    Tween::MoveLocal(node, {10, 0}, 0.45f).Loops(-1, LoopMode::Yoyo);  // an ornament beside it
    tweens[i](moving);
    Frames(2);
    EXPECT_EQ(world.QuietSeconds(), 0) << "tween " << i;
    // Clears both nodes so that the next case is judged on its own tween.
    Tween::KillAll(moving);
    Tween::KillAll(node);
  }
}

// Starts a tween from inside the runner's own completion call. Six frames each make twelve, so the
// second must begin without losing a frame.
TEST_F(TweenTest, CompletionMayStartTheNextTweenOnTheSameNode) {
  std::vector<std::string> steps;
  Tween::MoveLocal(node, {10, 0}, 0.1f).OnComplete([&] {
    steps.push_back("first");
    Tween::MoveLocal(node, {10, 20}, 0.1f).OnComplete([&] { steps.push_back("second"); });
  });
  Frames(12);
  EXPECT_THAT(steps, ElementsAre("first", "second"));
  EXPECT_EQ(node.localPosition(), Vec2(10, 20));
}

TEST_F(TweenTest, ThrowingCompletionLeavesTheRunnerWorking) {
  int later = 0;
  Tween::MoveLocal(node, {10, 0}, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
  Node& other = world.sceneRoot().CreateChild("other");
  Tween::MoveLocal(other, {0, 10}, 0.1f).OnComplete([&] { ++later; });
  ::testing::internal::CaptureStderr();
  // Both tweens end in the sixth frame, so the exception comes while another completion is still
  // due. It must not leave Step; stderr is captured meanwhile to keep the test output quiet.
  for (int i = 0; i < 8; ++i) EXPECT_NO_THROW(world.Step(kFrame));
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(later, 1);  // the tween after the throwing one still completed
  Tween::MoveLocal(other, {0, 20}, 0.1f).OnComplete([&] { ++later; });
  Frames(8);
  EXPECT_EQ(later, 2);
  // Neither the tween that threw nor the ones that ended normally may stay behind in the runner.
  EXPECT_EQ(world.tweens().heldCount(), 0u);  // ended tweens were dropped
}

// A score label on another node, which a tween's completion updates.
struct Score : Component {
  int points = 0;
};

// A step given with a node is tied to that node's life as well as to the tween's. When the label
// goes, its steps are skipped while the tween keeps moving its own node.
TEST_F(TweenTest, StepsBoundToAnotherNodeAreDroppedOnceThatNodeIsGone) {
  Node& label = world.sceneRoot().CreateChild("label");
  Score& score = label.AddComponent<Score>();
  // Counted outside the Score, because the score can't be read once its label is freed.
  int ran = 0;
  Tween::MoveLocal(node, {10, 0}, 0.2f)
      .OnUpdate(label,
                [&score, &ran] {
                  ++score.points;
                  ++ran;
                })
      .OnComplete(label, [&score, &ran] {
        score.points += 100;
        ++ran;
      });
  Frames(2);
  const int before = ran;
  EXPECT_GT(before, 0);
  label.Destroy();
  Frames(1);  // the label is freed at the end of this frame
  // With the three frames before, this passes the tween's twelve, so its completion falls due
  // after the label is gone.
  Frames(20);
  EXPECT_EQ(ran, before);                          // nothing touched the freed score
  EXPECT_NEAR(node.localPosition().x, 10, 1e-3f);  // the tween itself ran to its end

  // The counterpart: with the bound node alive, the completion runs once as usual.
  Node& live = world.sceneRoot().CreateChild("live");
  Score& kept = live.AddComponent<Score>();
  Tween::MoveLocal(node, {0, 0}, 0.1f).OnComplete(live, [&kept] { ++kept.points; });
  Frames(10);
  EXPECT_EQ(kept.points, 1);
}

}  // namespace
}  // namespace qm
