/*
 * Checks the arithmetic of the prize wheel: a chosen segment and a number of turns become a total
 * angle and a duration, a curve maps elapsed time to a share of that angle, and the angle at rest
 * is turned back into a segment. The two directions must agree, or the wheel would stop on a
 * different segment from the one planned.
 */
#include "lobby/rules/WheelRules.h"

#include <gtest/gtest.h>

namespace qm {
namespace {

TEST(WheelRules, StopAngleTableEdges) {
  // Segment 0 spans the wrap, from 336 up to 360 and from 0 through 22.5. The other edges belong
  // to the higher segment, so 66 is already segment 2.
  const std::pair<float, int> cases[] = {
      {0.f, 0},   {22.5f, 0},  {22.6f, 1}, {65.9f, 1},  {66.f, 2},  {111.9f, 2},
      {112.f, 3}, {155.9f, 3}, {156.f, 4}, {201.9f, 4}, {202.f, 5}, {245.9f, 5},
      {246.f, 6}, {291.9f, 6}, {292.f, 7}, {335.9f, 7}, {336.f, 0}, {359.99f, 0},
  };
  for (auto [z, segment] : cases) EXPECT_EQ(SegmentForStopAngle(z), segment) << z;
}

TEST(WheelRules, EverySegmentsRestingAngleMapsBackToIt) {
  const float step = AnglePerItem(kWheelSegments);
  EXPECT_EQ(step, 45.f);
  for (int b = 0; b < kWheelSegments; ++b) {
    for (int turns = kMinTurns; turns <= kMaxTurns; ++turns) {
      const SpinPlan plan = PlanSpin(step, b, turns);
      // Planned rests are multiples of 45, such as 135 for segment 3, which lies between the edges
      // 112 and 156.
      EXPECT_EQ(SegmentForStopAngle(NormalizeDegrees(plan.totalAngle * SpinCurve(1.f))), b);
    }
  }
}

TEST(WheelRules, PlansASpin) {
  const SpinPlan plan = PlanSpin(45.f, 3, 22);
  // 22 turns of 360 are 7920, plus 3 segments of 45, makes 8055.
  EXPECT_EQ(plan.totalAngle, 8055.f);
  EXPECT_EQ(plan.duration, 88.f);
  EXPECT_EQ(AnglePerItem(0), 0.f);
  EXPECT_EQ(AnglePerItem(7), 51.f);  // whole-number division
  EXPECT_EQ(PlanSpin(51.f, 3, 20).totalAngle, 7353.f);
}

TEST(WheelRules, CurveRisesToRestAndBlurFadesAtBothEnds) {
  EXPECT_EQ(SpinCurve(0.f), 0.f);
  EXPECT_EQ(SpinCurve(1.f), 1.f);
  float last = 0;
  for (float t = 0.01f; t <= 1.f; t += 0.01f) {
    EXPECT_GE(SpinCurve(t), last);
    last = SpinCurve(t);
  }
  EXPECT_NEAR(SpinCurve(0.99f), 1.f, 1e-6f);  // flat at its end
  // The blur is at half strength at 0.05 and at 0.95, and in between it keeps the value passed in.
  EXPECT_FLOAT_EQ(BlurOpacity(0.05f, 0.f), 0.5f);
  EXPECT_FLOAT_EQ(BlurOpacity(0.5f, 0.8f), 0.8f);
  EXPECT_FLOAT_EQ(BlurOpacity(0.95f, 1.f), 0.5f);
  EXPECT_FLOAT_EQ(BlurOpacity(1.f, 1.f), 0.f);
}

TEST(WheelRules, NormalizesIntoOneTurn) {
  EXPECT_FLOAT_EQ(NormalizeDegrees(8055.f), 135.f);
  EXPECT_FLOAT_EQ(NormalizeDegrees(-45.f), 315.f);
  EXPECT_FLOAT_EQ(NormalizeDegrees(720.f), 0.f);
}

}  // namespace
}  // namespace qm
