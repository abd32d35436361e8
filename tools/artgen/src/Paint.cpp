/*
 * Builds fills as closures that turn a point into a position along colour stops; they hold their
 * own copies of the stops.
 */
#include "Paint.h"

namespace qm::art {

// Needs at least one stop, in ascending order. Two stops at 0.5 make a hard edge: 0.5 itself takes
// the first.
Color ColorAt(const Stops& stops, float t) {
  if (t <= stops.front().at) return stops.front().color;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      const Stop& lo = stops[i - 1];
      const Stop& hi = stops[i];
      float span = hi.at - lo.at;
      return Mix(lo.color, hi.color, span > 0 ? (t - lo.at) / span : 1.0f);
    }
  }
  return stops.back().color;
}

Paint Solid(Color c) {
  return [c](Vec2) { return c; };
}

Paint LinearGradient(Vec2 from, Vec2 to, Stops stops) {
  Vec2 axis = to - from;
  // The end points must differ, as this length is a divisor.
  float len2 = Dot(axis, axis);
  return [=](Vec2 p) { return ColorAt(stops, Dot(p - from, axis) / len2); };
}

Paint VerticalGradient(float top, float bottom, Color upper, Color lower) {
  return LinearGradient({0, top}, {0, bottom}, {{0, upper}, {1, lower}});
}

Paint RadialGradient(Vec2 center, float rx, float ry, Stops stops) {
  return [=](Vec2 p) {
    Vec2 q = p - center;
    return ColorAt(stops, Length({q.x / rx, q.y / ry}));
  };
}

Paint RadialGradient(Vec2 center, float radius, Stops stops) {
  return RadialGradient(center, radius, radius, std::move(stops));
}

}  // namespace qm::art
