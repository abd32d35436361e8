#pragma once

#include <cstdint>

#include "Geometry.h"

namespace qm::art {

// Straight (not premultiplied) colour, channels in [0, 1].
struct Color {
  float r = 0, g = 0, b = 0, a = 0;
};

inline Color Rgb(uint32_t hex, float alpha = 1.0f) {
  return {((hex >> 16) & 0xFF) / 255.0f, ((hex >> 8) & 0xFF) / 255.0f, (hex & 0xFF) / 255.0f,
          alpha};
}
inline Color WithAlpha(Color c, float alpha) {
  return {c.r, c.g, c.b, alpha};
}
inline Color Mix(Color x, Color y, float t) {
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
          x.a + (y.a - x.a) * t};
}
// Positive amounts move towards white, negative towards black; alpha is kept.
inline Color Shade(Color c, float amount) {
  Color target = amount >= 0 ? Color{1, 1, 1, c.a} : Color{0, 0, 0, c.a};
  return Mix(c, target, std::fabs(amount));
}

inline const Color kWhite{1, 1, 1, 1};
inline const Color kBlack{0, 0, 0, 1};

// Premultiplied colour: what the canvas stores, so blending and resampling stay linear.
struct Premul {
  float r = 0, g = 0, b = 0, a = 0;
};

inline Premul ToPremul(Color c) {
  return {c.r * c.a, c.g * c.a, c.b * c.a, c.a};
}
inline Premul operator+(Premul x, Premul y) {
  return {x.r + y.r, x.g + y.g, x.b + y.b, x.a + y.a};
}
inline Premul operator*(Premul x, float s) {
  return {x.r * s, x.g * s, x.b * s, x.a * s};
}

}  // namespace qm::art
