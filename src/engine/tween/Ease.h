#pragma once

namespace qm {

// Easing curves: progress 0..1 in, eased progress out (0 at 0, 1 at 1; the Back curves
// overshoot in between).
enum class Ease {
  Linear,
  InQuad,
  OutQuad,
  InOutQuad,
  InExpo,
  OutExpo,
  InOutExpo,
  InBack,
  OutBack,
  InOutBack
};

float EaseValue(Ease ease, float t);

// The punch-scale curve: 0 at both ends, swinging vibrato times with a linearly falling height;
// the first swing reaches +1, later ones alternate in sign, and elasticity (0..1) scales the
// swings below the start (0 keeps the value on the side of the punch).
float PunchWave(float t, int vibrato, float elasticity);

}  // namespace qm
