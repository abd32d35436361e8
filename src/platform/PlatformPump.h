#pragma once

#include "engine/scene/Component.h"

namespace qm {

class Node;

// Drains the main-thread queue (platform/MainThread.h) once per frame, at the update step: what
// other threads finished (HTTP answers, background work) is delivered there.
class PlatformPump : public Component {
 public:
  static void Install(Node& persistentRoot);
  void OnUpdate() override;
  bool Animating() const override;  // while jobs wait for the next drain
};

}  // namespace qm
