/*
 * Holds the opacity of a subtree and decides whether pointer events pass through it, reach it or
 * are swallowed.
 */
#include "engine/ui/OpacityGroup.h"

#include <nlohmann/json.hpp>

namespace qm {

void OpacityGroup::Configure(const Json& props) {
  alpha = props.value("alpha", alpha);
  interactable = props.value("interactable", interactable);
  blocksRaycasts = props.value("blocksRaycasts", blocksRaycasts);
  ignoreWhenHidden = props.value("ignoreWhenHidden", ignoreWhenHidden);
}

SubtreePointerFilter::PointerPass OpacityGroup::SubtreePointer() const {
  // Letting the pointer through is tested first, so it wins even when interactable is false. Zero
  // alpha alone does not do it.
  if (!blocksRaycasts || (ignoreWhenHidden && alpha <= 0)) return PointerPass::Through;
  return interactable ? PointerPass::Deliver : PointerPass::Swallow;
}

void OpacityGroup::Describe(Json& out) const {
  out["alpha"] = alpha;
}

}  // namespace qm
