#pragma once

#include <algorithm>

#include "engine/math/Geometry.h"

namespace qm {

// The reference canvas every screen is laid out on; windows letter-box it.
constexpr int kCanvasWidth = 1280;
constexpr int kCanvasHeight = 720;

// An axis-aligned rectangle in canvas pixels (x, y is the top-left corner).
struct CanvasRect {
  float x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  bool empty() const { return w <= 0 || h <= 0; }
  CanvasRect Intersect(const CanvasRect& o) const {
    float left = std::max(x, o.x), top = std::max(y, o.y);
    float right = std::min(x + w, o.x + o.w), bottom = std::min(y + h, o.y + o.h);
    return {left, top, std::max(0.f, right - left), std::max(0.f, bottom - top)};
  }
  static CanvasRect Full() { return {0, 0, float(kCanvasWidth), float(kCanvasHeight)}; }
};

// The canvas bounding box of a centred rectangle of this size under a world transform.
inline CanvasRect BoundsOf(const Affine& world, Vec2 size) {
  Vec2 h = size * 0.5f;
  Vec2 corners[4] = {world.Apply({-h.x, -h.y}), world.Apply({h.x, -h.y}), world.Apply({h.x, h.y}),
                     world.Apply({-h.x, h.y})};
  float minX = corners[0].x, maxX = minX, minY = corners[0].y, maxY = minY;
  for (Vec2 c : corners) {
    minX = std::min(minX, c.x), maxX = std::max(maxX, c.x);
    minY = std::min(minY, c.y), maxY = std::max(maxY, c.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

// Components that clip the drawing and hit-testing of their node's children (scroll views).
class SubtreeClip {
 public:
  virtual ~SubtreeClip() = default;
  // The canvas rectangle the children are confined to; false when not clipping right now.
  virtual bool ChildClip(CanvasRect& out) const = 0;
};

class RenderContext;

// Components that draw behind everything else of their node (drop shadows).
class DrawsBehind {
 public:
  virtual ~DrawsBehind() = default;
  virtual void OnDrawBehind(RenderContext& context) = 0;
};

}  // namespace qm
