/*
 * Builds shapes as closures over a signed distance, paired with a box that encloses the filled
 * area. Basic shapes compute the distance directly, while combinators capture the distance
 * functions of their inputs by value and wrap them, so a result outlives the shapes it came from.
 * Strokes of varying width become polygons, and the point-list helpers feed both polygons and
 * strokes. Each query runs through the whole chain of closures.
 */
#include "Shape.h"

#include <memory>

namespace qm::art {
namespace {

Rect BoundsOf(const std::vector<Vec2>& points) {
  Rect r = Rect::Empty();
  for (Vec2 p : points) r = r.Including(p);
  return r;
}

// Squared distance from p to the segment ab.
float SegmentDistanceSq(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a, ap = p - a;
  float len2 = Dot(ab, ab);
  // A segment of zero length is treated as the point a. Clamping t keeps the nearest point between
  // the ends.
  float t = len2 > 0 ? Clamp01(Dot(ap, ab) / len2) : 0.0f;
  Vec2 q = ap - ab * t;
  return Dot(q, q);
}

}  // namespace

Shape Circle(Vec2 center, float radius) {
  return {[=](Vec2 p) { return Length(p - center) - radius; },
          Rect::Around(center, radius, radius)};
}

Shape Ellipse(Vec2 center, float rx, float ry) {
  // Gradient-normalised implicit distance: exact on the edge, good enough a few pixels away.
  return {[=](Vec2 p) {
            Vec2 q = p - center;
            float k0 = Length({q.x / rx, q.y / ry});
            float k1 = Length({q.x / (rx * rx), q.y / (ry * ry)});
            // With radii 4 and 2, the point (6, 0) has k0 = 1.5 and k1 = 0.375, giving the true
            // distance 2. At the centre k1 is 0, so the depth is the shorter radius.
            return k1 > 0 ? k0 * (k0 - 1.0f) / k1 : -std::min(rx, ry);
          },
          Rect::Around(center, rx, ry)};
}

Shape Box(Rect rect) {
  return RoundRect(rect, 0);
}

// Measures to a box inset by `radius`, then subtracts the radius. The radius must not exceed half
// the shorter side. For a 10 by 6 box with radius 2, a point 5 right of the centre has q = (2, -1)
// and distance 2 - 2 = 0, on the edge.
Shape RoundRect(Rect rect, float radius) {
  Vec2 c = rect.Center();
  Vec2 half{rect.Width() * 0.5f - radius, rect.Height() * 0.5f - radius};
  return {[=](Vec2 p) {
            Vec2 q{std::fabs(p.x - c.x) - half.x, std::fabs(p.y - c.y) - half.y};
            Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
            return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
          },
          rect};
}

Shape Polygon(std::vector<Vec2> points) {
  // The bounds must be taken before the points are moved away.
  Rect bounds = BoundsOf(points);
  // Copies of the closure share one immutable point list instead of duplicating it.
  auto pts = std::make_shared<const std::vector<Vec2>>(std::move(points));
  return {
      [pts](Vec2 p) {
        const auto& v = *pts;
        // Needs at least one point.
        float best = Dot(p - v[0], p - v[0]);
        bool inside = false;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i++) {
          best = std::min(best, SegmentDistanceSq(p, v[i], v[j]));
          // Comparing with > on both ends counts a vertex level with p once, and it leaves out
          // horizontal edges, which would make the division below fail.
          bool crosses = (v[i].y > p.y) != (v[j].y > p.y);
          if (crosses && p.x < (v[j].x - v[i].x) * (p.y - v[i].y) / (v[j].y - v[i].y) + v[i].x) {
            inside = !inside;
          }
        }
        // Squared distances suffice for finding the minimum, so one root is taken at the end.
        float d = std::sqrt(best);
        return inside ? -d : d;
      },
      bounds};
}

Shape Stroke(std::vector<Vec2> points, float width) {
  float half = width * 0.5f;
  Rect bounds = BoundsOf(points).Inflated(half);
  auto pts = std::make_shared<const std::vector<Vec2>>(std::move(points));
  return {[pts, half](Vec2 p) {
            const auto& v = *pts;
            // Starting from the first point lets a single point draw as a dot.
            float best = Dot(p - v[0], p - v[0]);
            for (size_t i = 1; i < v.size(); ++i) {
              best = std::min(best, SegmentDistanceSq(p, v[i - 1], v[i]));
            }
            return std::sqrt(best) - half;
          },
          bounds};
}

// Offsets each point to both sides along the normal of its neighbours' direction. `t` follows the
// point index, not the length travelled, so uneven spacing stretches the width profile.
Shape VariableStroke(const std::vector<Vec2>& points, const std::function<float(float)>& width) {
  std::vector<Vec2> left, right;
  size_t n = points.size();
  for (size_t i = 0; i < n; ++i) {
    // The end points stand in for their own missing neighbour.
    Vec2 prev = points[i == 0 ? 0 : i - 1];
    Vec2 next = points[i + 1 < n ? i + 1 : n - 1];
    Vec2 normal = Normalized(Perpendicular(next - prev));
    float t = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
    float half = width(t) * 0.5f;
    left.push_back(points[i] + normal * half);
    right.push_back(points[i] - normal * half);
  }
  // Reversing the right side makes the outline run out along one edge and back along the other.
  left.insert(left.end(), right.rbegin(), right.rend());
  return Polygon(std::move(left));
}

Shape TaperedStroke(const std::vector<Vec2>& points, float startWidth, float endWidth) {
  return VariableStroke(points, [=](float t) { return startWidth + (endWidth - startWidth) * t; });
}

Shape Ring(Vec2 center, float radius, float width) {
  return Outline(Circle(center, radius), width);
}

Shape operator|(const Shape& a, const Shape& b) {
  return {[da = a.distance, db = b.distance](Vec2 p) { return std::min(da(p), db(p)); },
          a.bounds.United(b.bounds)};
}

Shape operator&(const Shape& a, const Shape& b) {
  return {[da = a.distance, db = b.distance](Vec2 p) { return std::max(da(p), db(p)); },
          a.bounds.Intersected(b.bounds)};
}

// Negating b turns its inside out. Cutting can't enlarge a, so its bounds still hold.
Shape operator-(const Shape& a, const Shape& b) {
  return {[da = a.distance, db = b.distance](Vec2 p) { return std::max(da(p), -db(p)); }, a.bounds};
}

Shape SmoothUnion(const Shape& a, const Shape& b, float k) {
  return {[da = a.distance, db = b.distance, k](Vec2 p) {
            float x = da(p), y = db(p);
            // `h` is 1 where a is clearly nearer and 0 where b is. Where both distances are 0 and
            // k is 2, h is 0.5 and the result -0.5, so the seam is filled. `k` must not be 0.
            float h = Clamp01(0.5f + 0.5f * (y - x) / k);
            return y + (x - y) * h - k * h * (1.0f - h);
          },
          a.bounds.United(b.bounds).Inflated(k)};
}

// A negative `by` leaves the bounds as they were: larger than needed, but still enclosing.
Shape Grow(const Shape& s, float by) {
  return {[d = s.distance, by](Vec2 p) { return d(p) - by; },
          s.bounds.Inflated(std::max(by, 0.0f))};
}

Shape Outline(const Shape& s, float width) {
  float half = width * 0.5f;
  return {[d = s.distance, half](Vec2 p) { return std::fabs(d(p)) - half; },
          s.bounds.Inflated(half)};
}

Shape Transformed(const Shape& s, const Affine& transform) {
  // Points are taken back into the shape's own space, and the distance found there is scaled up to
  // pixels: at scale 10, 0.1 becomes 1.
  Affine inverse = transform.Inverse();
  float scale = transform.UniformScale();
  return {[d = s.distance, inverse, scale](Vec2 p) { return d(inverse.Apply(p)) * scale; },
          transform.Map(s.bounds)};
}

std::vector<Vec2> BezierPoints(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, int segments) {
  std::vector<Vec2> out;
  // Yields segments + 1 points with both ends included; `segments` must be positive.
  for (int i = 0; i <= segments; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(segments), u = 1 - t;
    out.push_back(p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) +
                  p3 * (t * t * t));
  }
  return out;
}

std::vector<Vec2> ArcPoints(Vec2 center, float radius, float fromAngle, float toAngle,
                            int segments) {
  std::vector<Vec2> out;
  for (int i = 0; i <= segments; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(segments);
    out.push_back(center + Polar(radius, fromAngle + (toAngle - fromAngle) * t));
  }
  return out;
}

std::vector<Vec2> StarPoints(Vec2 center, int tips, float outer, float inner, float rotation) {
  std::vector<Vec2> out;
  for (int i = 0; i < tips * 2; ++i) {
    // The quarter turn back puts the first tip straight up at rotation 0. Five tips give ten
    // points, 36 degrees apart.
    float angle = rotation - kPi / 2 + kPi * static_cast<float>(i) / static_cast<float>(tips);
    out.push_back(center + Polar(i % 2 == 0 ? outer : inner, angle));
  }
  return out;
}

std::vector<Vec2> Joined(std::vector<Vec2> head, const std::vector<Vec2>& tail) {
  // The comparison becomes 0 or 1, the number of tail points to drop.
  size_t skip = (!head.empty() && !tail.empty() && Length(head.back() - tail.front()) < 1e-4f);
  head.insert(head.end(), tail.begin() + static_cast<long>(skip), tail.end());
  return head;
}

}  // namespace qm::art
