#pragma once

#include "engine/math/Geometry.h"

namespace qm {

// Converts between window pixels and the 1280 x 720 canvas, which a window shows letter-boxed:
// scaled uniformly to fit and centred. Pointer events already carry canvas points.
class Camera {
 public:
  // The window's drawable size in pixels; the headless back end leaves the canvas size.
  static void SetWindowSize(int width, int height);
  static Vec2 ScreenToWorld(Vec2 windowPixel);
  static Vec2 WorldToScreen(Vec2 canvasPoint);
  // Window pixels per canvas pixel.
  static float scale();
};

}  // namespace qm
