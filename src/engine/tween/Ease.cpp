/*
 * Maps a tween's linear progress to the shape of its motion, as plain functions without state. The
 * polynomial curves do not clamp t, so progress outside 0..1 carries on along them.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace qm {
namespace {

constexpr float kBack = 1.70158f;             // the classic ~10% overshoot
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot on each half
constexpr float kPi = 3.14159265358979f;

float InBack(float t) {
  return (kBack + 1) * t * t * t - kBack * t * t;
}

float InOutBack(float t) {
  float u = 2 * t;
  if (t < 0.5f) return u * u * ((kBackInOut + 1) * u - kBackInOut) / 2;
  // Now runs from -1 to 0. Both halves give 0.5 at t = 0.5, so they join without a jump.
  u -= 2;
  return (u * u * ((kBackInOut + 1) * u + kBackInOut) + 2) / 2;
}

float InOutExpo(float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  return t < 0.5f ? std::exp2(20 * t - 10) / 2 : (2 - std::exp2(-20 * t + 10)) / 2;
}

}  // namespace

float EaseValue(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
      return t < 0.5f ? 2 * t * t : 1 - (2 - 2 * t) * (2 - 2 * t) / 2;
    case Ease::InExpo:
      // 2^-10 is about 0.001, so the start is pinned to be exactly 0.
      return t <= 0 ? 0 : std::exp2(10 * t - 10);
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
      return InOutExpo(t);
    case Ease::InBack:
      return InBack(t);
    case Ease::OutBack:
      return 1 - InBack(1 - t);
    case Ease::InOutBack:
      return InOutBack(t);
  }
  return t;
}

float PunchWave(float t, int vibrato, float elasticity) {
  if (t <= 0 || t >= 1) return 0;
  int swings = std::max(1, vibrato);
  float phase = t * swings;
  // Vibrato 4 at t = 0.375 gives phase 1.5: swing 1, height 3/4, value -0.75 at full elasticity.
  // The min keeps a phase rounded up to 4 in the last swing.
  int swing = std::min(static_cast<int>(phase), swings - 1);
  float height = static_cast<float>(swings - swing) / swings;
  float wave = std::fabs(std::sin(kPi * phase)) * height;
  return swing % 2 == 0 ? wave : -wave * std::clamp(elasticity, 0.f, 1.f);
}

}  // namespace qm
