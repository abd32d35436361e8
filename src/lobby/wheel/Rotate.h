#pragma once

#include <array>

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

// Keeps its object turning: each enabled axis gains speed x 100 degrees per second. The screen
// is flat, so a turn about the vertical or horizontal axis shows as the object's width or
// height swinging by the cosine of the angle; the view axis turns it in the plane.
class Rotate : public qm::Component {
 public:
  std::array<float, 3> angle{};
  bool isXAxis = false;
  bool isYAxis = true;
  bool isZAxis = false;
  float speed = 1;

  // Fields: "isXAxis", "isYAxis", "isZAxis", "speed".
  void Configure(const qm::Json& fields);
  void OnStart() override;
  void OnUpdate() override;
  // It moves every frame by itself, so a resting window keeps drawing it.
  bool Animating() const override { return true; }

 private:
  qm::Vec2 baseScale_{1, 1};
};
