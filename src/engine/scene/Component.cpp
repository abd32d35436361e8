/*
 * Writes engine warnings and switches components on or off, leaving the owning node to send the
 * matching hook.
 */
#include "engine/scene/Component.h"

#include <iostream>

#include "engine/scene/Diagnostics.h"
#include "engine/scene/Node.h"

namespace qm {

void EngineWarning(std::string_view message) {
  std::cerr << "[engine] " << message << '\n';
}

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  Node::StructureChanged();
  // An unattached component just remembers its switch.
  if (node_) node_->RefreshComponent(*this, node_->activeInWorld());
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && node_ && node_->activeInHierarchy();
}

}  // namespace qm
