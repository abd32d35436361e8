#pragma once

#include "core/cards/Card.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace qm {
class Image;
class Node;
class OpacityGroup;
class Text;
}  // namespace qm

namespace qm {
struct RoundCardSlot;
}

// One card of a settlement row: a meld card tinted by its meld, or an unmatched card carrying a
// badge with its deadwood points. A spacer is a cell with its picture switched off.
class Gin_RoundCardCell : public qm::Component {
 public:
  static constexpr const char* kBadgeTemplate = "Gin_RoundCardCellBadge";

  qm::Image* card_img = nullptr;
  CardPtr _card;
  qm::Node* deadwoodObj = nullptr;
  qm::OpacityGroup* deadwoodObjBg = nullptr;
  qm::Text* deadwoodPoint = nullptr;

  void OnCreated() override;

  // Lays the slot out: a spacer, a tinted meld card or a card with its badge.
  void Show(const qm::RoundCardSlot& slot, qm::Color meldTint);
  bool badgeShown() const;

  // A copy of the badge flies from this card to `target` (a canvas point) and is destroyed on
  // arrival, punching its scale on the way; the badge itself stays, dimmed as counted.
  void MoveTarget(qm::Vec2 target, float time);
  static void TargetReach(qm::Node& object);
};
