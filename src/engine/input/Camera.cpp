/*
 * Holds one process-wide scale and offset that fit the canvas into the window, and maps points
 * both ways with them. Until a size is set, the two spaces coincide.
 */
#include "engine/input/Camera.h"

#include <algorithm>

#include "engine/render/Canvas.h"

namespace qm {

namespace {

struct Letterbox {
  float scale = 1;
  Vec2 offset{};
};

Letterbox& Current() {
  static Letterbox box;
  return box;
}

}  // namespace

void Camera::SetWindowSize(int width, int height) {
  // An empty size keeps the previous mapping, so the scale ScreenToWorld divides by never becomes
  // zero here.
  if (width <= 0 || height <= 0) return;
  float scale = std::min(float(width) / kCanvasWidth, float(height) / kCanvasHeight);
  // The spare space is split evenly: a 1600 x 720 window gives scale 1 and offset (160, 0).
  Current() = {scale, {(width - kCanvasWidth * scale) / 2, (height - kCanvasHeight * scale) / 2}};
}

Vec2 Camera::ScreenToWorld(Vec2 windowPixel) {
  const Letterbox& box = Current();
  return (windowPixel - box.offset) * (1.f / box.scale);
}

Vec2 Camera::WorldToScreen(Vec2 canvasPoint) {
  const Letterbox& box = Current();
  return canvasPoint * box.scale + box.offset;
}

float Camera::scale() {
  return Current().scale;
}

}  // namespace qm
