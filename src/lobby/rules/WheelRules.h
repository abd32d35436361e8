#pragma once

#include <cstdint>

namespace qm {

inline constexpr int kWheelSegments = 8;
inline constexpr int kMinTurns = 20;
inline constexpr int kMaxTurns = 24;
// Spin time units per whole turn.
inline constexpr int kTimeUnitsPerTurn = 4;

// Degrees per segment in whole-number arithmetic; 0 for an empty wheel.
float AnglePerItem(int prizeCount);

// The segment under the pointer when the wheel rests at z degrees (0 to 360).
int SegmentForStopAngle(float z);

// A wheel angle folded into [0, 360).
float NormalizeDegrees(float degrees);

struct SpinPlan {
  int32_t turns = 0;
  int32_t target = 0;
  float totalAngle = 0;  // whole degrees
  float duration = 0;    // spin time units
};
SpinPlan PlanSpin(float anglePerItem, int target, int turns);

// The spin's profile over normalised time: rises from 0 to 1 and comes to rest flat.
float SpinCurve(float t);

// The motion blur over the wheel fades in over the first tenth of the turn and out over the
// last; between the two it keeps its last value.
float BlurOpacity(float curveValue, float lastOpacity);

}  // namespace qm
