/*
 * Supplies the arithmetic of the wheel: the size of a segment, the plan of a spin, its easing and
 * blur, and the segment it stops on.
 */
#include "lobby/rules/WheelRules.h"

#include <cmath>

namespace qm {

float AnglePerItem(int prizeCount) {
  return prizeCount > 0 ? static_cast<float>(360 / prizeCount) : 0.f;
}

int SegmentForStopAngle(float z) {
  // Segment 0 straddles the zero angle, so it takes both ends of the range: 350 and 10 both give
  // 0.
  if (z <= 22.5f || z >= 336.f) return 0;
  if (z < 66.f) return 1;
  if (z < 112.f) return 2;
  if (z < 156.f) return 3;
  if (z < 202.f) return 4;
  if (z < 246.f) return 5;
  if (z < 292.f) return 6;
  return 7;
}

float NormalizeDegrees(float degrees) {
  float z = std::fmod(degrees, 360.f);
  // fmod keeps the sign of its input, so -90 has to be lifted to 270.
  if (z < 0) z += 360.f;
  return z;
}

SpinPlan PlanSpin(float anglePerItem, int target, int turns) {
  SpinPlan plan;
  plan.turns = turns;
  plan.target = target;
  // For 45 degrees, target 3 and 20 turns this is 135 + 7200 = 7335, with a duration of 80.
  plan.totalAngle = std::trunc(anglePerItem * static_cast<float>(target) + 360.f * turns);
  plan.duration = static_cast<float>(kTimeUnitsPerTurn * turns);
  return plan;
}

float SpinCurve(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  const float rest = 1 - t;
  return 1 - rest * rest * rest * rest;
}

float BlurOpacity(float curveValue, float lastOpacity) {
  const float v = std::fabs(curveValue);
  if (v <= 0.1f) return 10 * v;
  if (v >= 0.9f) return std::fabs(10 * (1 - v));
  return lastOpacity;
}

}  // namespace qm
