#include "engine/ui/OpacityGroup.h"

namespace qm {

void OpacityGroup::Configure(const Json& props) {
  alpha = props.value("alpha", alpha);
  interactable = props.value("interactable", interactable);
  blocksRaycasts = props.value("blocksRaycasts", blocksRaycasts);
  ignoreWhenHidden = props.value("ignoreWhenHidden", ignoreWhenHidden);
}

SubtreePointerFilter::PointerPass OpacityGroup::SubtreePointer() const {
  if (!blocksRaycasts || (ignoreWhenHidden && alpha <= 0)) return PointerPass::Through;
  return interactable ? PointerPass::Deliver : PointerPass::Swallow;
}

}  // namespace qm
