/*
 * Supplies the float vector, box and affine-transform arithmetic that the drawing code builds on.
 * Everything is a small value type whose operations return new values, so calls chain without
 * shared state. Boxes are grown point by point from an inverted start, and transforms are composed
 * left to right with Then before being applied to points or boxes.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <numbers>

namespace qm::art {

constexpr float kPi = std::numbers::pi_v<float>;

struct Vec2 {
  float x = 0;
  float y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
  return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
  return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float s) {
  return {a.x * s, a.y * s};
}
inline float Dot(Vec2 a, Vec2 b) {
  return a.x * b.x + a.y * b.y;
}
// The sign tells on which side of `a` the vector `b` lies; parallel vectors give 0.
inline float Cross(Vec2 a, Vec2 b) {
  return a.x * b.y - a.y * b.x;
}
inline float Length(Vec2 a) {
  return std::sqrt(Dot(a, a));
}
inline Vec2 Lerp(Vec2 a, Vec2 b, float t) {
  return a + (b - a) * t;
}
// A zero vector comes back as zero instead of dividing by zero.
inline Vec2 Normalized(Vec2 a) {
  float len = Length(a);
  return len > 0 ? a * (1.0f / len) : Vec2{};
}
// A quarter turn that keeps the length: (1, 0) becomes (0, 1).
inline Vec2 Perpendicular(Vec2 a) {
  return {-a.y, a.x};
}
// With y pointing down, growing angles turn clockwise on the canvas: kPi / 2 points down.
inline Vec2 Polar(float radius, float angle) {
  return {radius * std::cos(angle), radius * std::sin(angle)};
}

// Axis-aligned box; an empty box has x0 > x1.
struct Rect {
  float x0 = 0;
  float y0 = 0;
  float x1 = 0;
  float y1 = 0;

  // Inverted extremes, so the first Including yields exactly that point and United yields the
  // other box.
  static Rect Empty() { return {1e30f, 1e30f, -1e30f, -1e30f}; }
  static Rect Around(Vec2 c, float rx, float ry) {
    return {c.x - rx, c.y - ry, c.x + rx, c.y + ry};
  }
  // A box of zero width or height does not count as empty.
  bool IsEmpty() const { return x0 > x1 || y0 > y1; }
  float Width() const { return x1 - x0; }
  float Height() const { return y1 - y0; }
  Vec2 Center() const { return {(x0 + x1) * 0.5f, (y0 + y1) * 0.5f}; }
  Rect Inflated(float by) const { return {x0 - by, y0 - by, x1 + by, y1 + by}; }
  Rect United(const Rect& o) const {
    return {std::min(x0, o.x0), std::min(y0, o.y0), std::max(x1, o.x1), std::max(y1, o.y1)};
  }
  // Boxes that don't overlap give an inverted result, which IsEmpty reports.
  Rect Intersected(const Rect& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
  }
  Rect Including(Vec2 p) const {
    return {std::min(x0, p.x), std::min(y0, p.y), std::max(x1, p.x), std::max(y1, p.y)};
  }
};

// x' = a x + b y + c, y' = d x + e y + f.
struct Affine {
  float a = 1, b = 0, c = 0;
  float d = 0, e = 1, f = 0;

  static Affine Translate(float tx, float ty) { return {1, 0, tx, 0, 1, ty}; }
  static Affine Translate(Vec2 t) { return Translate(t.x, t.y); }
  static Affine Scale(float sx, float sy) { return {sx, 0, 0, 0, sy, 0}; }
  static Affine Scale(float s) { return Scale(s, s); }
  static Affine Rotate(float radians) {
    float cs = std::cos(radians), sn = std::sin(radians);
    return {cs, -sn, 0, sn, cs, 0};
  }
  static Affine RotateAbout(Vec2 pivot, float radians) {
    // Moves the pivot to the origin, turns there and moves back; the order matters.
    return Translate(pivot * -1.0f).Then(Rotate(radians)).Then(Translate(pivot));
  }

  Vec2 Apply(Vec2 p) const { return {a * p.x + b * p.y + c, d * p.x + e * p.y + f}; }

  // The transform that applies this one first, then `next`.
  Affine Then(const Affine& n) const {
    // The matrix product n * this. Scale(2).Then(Translate(3, 0)) takes x = 1 to 5; the opposite
    // order gives 8.
    return {n.a * a + n.b * d, n.a * b + n.b * e, n.a * c + n.b * f + n.c,
            n.d * a + n.e * d, n.d * b + n.e * e, n.d * c + n.e * f + n.f};
  }

  Affine Inverse() const {
    // The determinant must not be 0, so a transform that flattens an axis has no inverse.
    float det = a * e - b * d;
    float ia = e / det, ib = -b / det, id = -d / det, ie = a / det;
    return {ia, ib, -(ia * c + ib * f), id, ie, -(id * c + ie * f)};
  }

  // Geometric mean of the axis scales: how distances grow under this transform.
  float UniformScale() const { return std::sqrt(std::fabs(a * e - b * d)); }

  Rect Map(const Rect& r) const {
    // A turned box is no longer axis-aligned, so the result encloses all four mapped corners: a
    // unit square turned by 45 degrees gets about 1.41 wide.
    Rect out = Rect::Empty();
    for (Vec2 corner : {Vec2{r.x0, r.y0}, Vec2{r.x1, r.y0}, Vec2{r.x0, r.y1}, Vec2{r.x1, r.y1}}) {
      out = out.Including(Apply(corner));
    }
    return out;
  }
};

inline float Clamp01(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
inline float SmoothStep(float e0, float e1, float x) {
  // Needs e0 != e1. The curve is flat at both ends; a quarter of the way gives 0.156.
  float t = Clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

}  // namespace qm::art
