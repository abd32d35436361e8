/*
 * Checks how Rotate moves a node over stepped time: an in-plane turn adds to the node's local
 * rotation, while a turn about the vertical axis narrows its horizontal scale.
 */
#include "lobby/wheel/Rotate.h"

#include <gtest/gtest.h>

#include <cmath>

#include "support/AppWorld.h"

namespace {

class RotateTest : public testsupport::AppWorldTest {};

TEST_F(RotateTest, TurnsEachEnabledAxisAHundredDegreesASecondPerSpeed) {
  qm::Node& root = StartWorld().sceneRoot();
  qm::Node& flat = root.CreateChild("Flat");
  flat.setLocalRotation(10);
  auto& inPlane = flat.AddComponent<Rotate>();
  inPlane.isYAxis = false;
  inPlane.isZAxis = true;
  inPlane.speed = 0.5f;
  qm::Node& coin = root.CreateChild("Coin");
  coin.setLocalScale(2.f);
  coin.AddComponent<Rotate>();  // the vertical axis by default, at speed 1
  StepFor(0.6f);
  // Speed 0.5 means 50 degrees a second, so 0.6 s adds 30 to the starting 10.
  EXPECT_NEAR(flat.localRotation(), 10 + 30, 1.5f);
  EXPECT_FLOAT_EQ(flat.localScale().x, 1.f);
  const float degrees = coin.GetComponent<Rotate>()->angle[1];
  EXPECT_NEAR(degrees, 60, 3);
  // Uses the angle actually reached, so the tight tolerance applies to the cosine alone.
  EXPECT_NEAR(coin.localScale().x, 2 * std::cos(degrees * 3.14159265f / 180), 1e-4f);
  EXPECT_FLOAT_EQ(coin.localScale().y, 2.f);
  EXPECT_FLOAT_EQ(coin.localRotation(), 0.f);
}

}  // namespace
