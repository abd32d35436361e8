#pragma once

#include "engine/scene/Component.h"

namespace qm {

class Node;

// Delivers what the platform's background services finished (HTTP answers) on the main thread,
// once per frame.
class PlatformPump : public Component {
 public:
  static void Install(Node& persistentRoot);
  void OnUpdate() override;
};

}  // namespace qm
