#pragma once

#include "engine/input/EventSystem.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace qm {

// Fades a whole subtree: its alpha multiplies the opacity of everything below it. It can also
// keep the pointer from the subtree.
class OpacityGroup : public Component, public SubtreePointerFilter {
 public:
  explicit OpacityGroup(float alpha = 1) : alpha(alpha) {}

  float alpha = 1;
  // False: presses in the subtree are swallowed (nothing below it gets them either).
  bool interactable = true;
  // False: the subtree is transparent to the pointer, which reaches what lies behind.
  bool blocksRaycasts = true;
  // A fully transparent group lets the pointer through.
  bool ignoreWhenHidden = false;

  // Properties: alpha, interactable, blocksRaycasts, ignoreWhenHidden.
  void Configure(const Json& props);

  float SubtreeOpacity() const override { return alpha; }
  PointerPass SubtreePointer() const override;
  void Describe(Json& out) const override;
};

}  // namespace qm
