#pragma once

#include <functional>
#include <vector>

#include "Geometry.h"

namespace qm::art {

// A filled region described by its signed distance in pixels (negative inside), so edges get
// exact anti-aliasing from the distance alone and shapes combine with min/max.
struct Shape {
  std::function<float(Vec2)> distance;
  Rect bounds;
};

Shape Circle(Vec2 center, float radius);
Shape Ellipse(Vec2 center, float rx, float ry);
Shape Box(Rect rect);
Shape RoundRect(Rect rect, float radius);
// Any simple polygon, convex or not (even-odd rule).
Shape Polygon(std::vector<Vec2> points);
// A constant-width line along the points, with round caps and joins.
Shape Stroke(std::vector<Vec2> points, float width);
// A stroke whose width at each point is `width(t)`, t running from 0 to 1 along the points.
Shape VariableStroke(const std::vector<Vec2>& points, const std::function<float(float)>& width);
// A stroke whose width goes from `startWidth` to `endWidth`, pointed ends when a width is 0.
Shape TaperedStroke(const std::vector<Vec2>& points, float startWidth, float endWidth);
Shape Ring(Vec2 center, float radius, float width);

Shape operator|(const Shape& a, const Shape& b);  // union
Shape operator&(const Shape& a, const Shape& b);  // intersection
Shape operator-(const Shape& a, const Shape& b);  // a without b
// Union that fills the creases where the shapes meet, within about `k` pixels.
Shape SmoothUnion(const Shape& a, const Shape& b, float k);
// Grows the shape by `by` pixels (shrinks when negative), rounding its corners.
Shape Grow(const Shape& s, float by);
// The band of `width` pixels centred on the shape's edge.
Shape Outline(const Shape& s, float width);
// Expects a transform that scales about evenly in both directions.
Shape Transformed(const Shape& s, const Affine& transform);

std::vector<Vec2> BezierPoints(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int segments = 24);
std::vector<Vec2> ArcPoints(Vec2 center, float radius, float fromAngle, float toAngle,
                            int segments = 24);
std::vector<Vec2> StarPoints(Vec2 center, int tips, float outer, float inner, float rotation);
// Appends `tail` to `head` (skipping a duplicate joint point).
std::vector<Vec2> Joined(std::vector<Vec2> head, const std::vector<Vec2>& tail);

}  // namespace qm::art
