#pragma once

#include <functional>
#include <string>

#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"

namespace testsupport {

// The last active button in the current scene that sends `command` (the topmost drawn), or null.
inline qm::Button* ButtonFor(const std::string& command) {
  qm::Button* found = nullptr;
  std::function<void(qm::Node&)> walk = [&](qm::Node& node) {
    if (!node.activeInHierarchy()) return;
    if (auto* b = node.GetComponent<qm::Button>(); b && b->command == command) found = b;
    for (const auto& child : node.children()) walk(*child);
  };
  walk(qm::World::Current().sceneRoot());
  return found;
}

}  // namespace testsupport
