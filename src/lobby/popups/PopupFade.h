#pragma once

#include "engine/tween/Tween.h"
#include "engine/ui/OpacityGroup.h"

namespace lobby {

// Fades an opacity group (a popup's backdrop or panel) from one alpha to another; the tween lives
// with the group's node.
inline qm::TweenHandle FadeGroup(qm::OpacityGroup& group, float from, float to, float seconds,
                                 qm::Ease ease = qm::Ease::OutExpo) {
  group.alpha = from;
  qm::OpacityGroup* target = &group;
  return qm::Tween::Float(group.node(), from, to, seconds, [target](float a) { target->alpha = a; })
      .Ease(ease);
}

}  // namespace lobby
