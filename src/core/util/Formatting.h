#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"

// Chip amounts as the app shows them: "1,234", "1.5M", "2B", "1T".
std::string FormatNumber(int64_t n);

// "RRGGBBAA" to a colour; malformed text gives opaque white and a warning in the log.
qm::Color HexToColor(const std::string& hex);

// A cubic Bezier through exactly four control points, sampled at segmentsCount points from the
// first to the last; any other number of points gives an empty path.
std::vector<qm::Vec2> AddCurve(const std::vector<qm::Vec2>& points, int segmentsCount);
qm::Vec2 CalculateBezierPoint(float t, qm::Vec2 p0, qm::Vec2 p1, qm::Vec2 p2, qm::Vec2 p3);
