#pragma once

#include <functional>
#include <vector>

#include "Color.h"

namespace qm::art {

// The colour of a fill at each canvas point.
using Paint = std::function<Color(Vec2)>;

struct Stop {
  float at;
  Color color;
};
using Stops = std::vector<Stop>;

Paint Solid(Color c);
// Colour along the line from `from` (0) to `to` (1), flat beyond both ends.
Paint LinearGradient(Vec2 from, Vec2 to, Stops stops);
Paint VerticalGradient(float top, float bottom, Color upper, Color lower);
// Colour by elliptical distance from `center`: 0 there, 1 at the radii.
Paint RadialGradient(Vec2 center, float rx, float ry, Stops stops);
Paint RadialGradient(Vec2 center, float radius, Stops stops);

Color ColorAt(const Stops& stops, float t);

}  // namespace qm::art
