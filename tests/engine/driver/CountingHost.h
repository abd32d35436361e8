/*
 * Stands in for the game behind a driver: each StepFrame adds one to a public counter and gameTime
 * reads it at 60 frames a second, so 45 frames are 0.75 seconds; the other calls have no effect.
 */
#pragma once

#include <string>

#include "engine/driver/Driver.h"

namespace qm::testing {

// A driver host that only counts frames.
class CountingHost : public qm::DriverHost {
 public:
  void StepFrame() override { ++frames; }
  double gameTime() const override { return frames / 60.0; }
  qm::Node* PointerDown(qm::Vec2) override { return nullptr; }
  qm::Node* PointerMove(qm::Vec2) override { return nullptr; }
  qm::Node* PointerUp(qm::Vec2) override { return nullptr; }
  bool Screenshot(const std::string&, std::string&) override { return false; }
  void Pause() override {}
  void Resume() override {}
  void Quit() override {}
  void Restart() override {}

  int frames = 0;
};

}  // namespace qm::testing
