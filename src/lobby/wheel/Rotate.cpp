/*
 * Turns a node a little each frame by adding a time-based step to the enabled angles, then writing
 * rotation and scale from them.
 */
#include "lobby/wheel/Rotate.h"

#include <cmath>
#include <nlohmann/json.hpp>
#include <numbers>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"

namespace {

// At speed 1 a frame of 0.02 seconds adds 2 degrees.
constexpr float kDegreesPerSpeed = 100.f;

float Cosine(float degrees) {
  return std::cos(degrees * std::numbers::pi_v<float> / 180.f);
}

}  // namespace

void Rotate::Configure(const qm::Json& fields) {
  isXAxis = fields.value("isXAxis", isXAxis);
  isYAxis = fields.value("isYAxis", isYAxis);
  isZAxis = fields.value("isZAxis", isZAxis);
  speed = fields.value("speed", speed);
}

void Rotate::OnStart() {
  angle = {0, 0, node().localRotation()};
  baseScale_ = node().localScale();
}

void Rotate::OnUpdate() {
  const float step = speed * qm::Time::deltaTime() * kDegreesPerSpeed;
  const bool axes[3] = {isXAxis, isYAxis, isZAxis};
  // fmod keeps the angle within one turn, so float precision does not fade as time passes.
  for (int i = 0; i < 3; ++i)
    if (axes[i]) angle[i] = std::fmod(angle[i] + step, 360.f);
  node().setLocalRotation(angle[2]);
  // The scale is taken from the one saved in OnStart; multiplying the current scale would compound
  // the cosines frame after frame.
  node().setLocalScale({baseScale_.x * Cosine(angle[1]), baseScale_.y * Cosine(angle[0])});
}
