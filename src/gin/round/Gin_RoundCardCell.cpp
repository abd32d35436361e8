/*
 * Shows one card of a settlement row, with a badge for its deadwood points. Show fills the cell
 * from a slot, and MoveTarget later sends a copy of the badge to a target while the original stays
 * behind, dimmed. The badge is hidden by scaling it to 0 rather than deactivating it, and
 * badgeShown relies on that.
 */
#include "gin/round/Gin_RoundCardCell.h"

#include <string>

#include "core/cards/CardFaces.h"
#include "engine/scene/Node.h"
#include "engine/template/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"
#include "gin/round/RoundRowLayout.h"
#include "shared/NodeRefs.h"

namespace {

constexpr float kCountedBadgeAlpha = 0.7f;
constexpr float kBadgePunch = 1.3f;

}  // namespace

void Gin_RoundCardCell::OnCreated() {
  card_img = &qm::refs::Require<qm::Image>(node(), "card_img");
  deadwoodObj = &qm::refs::RequireNode(node(), "deadwoodObj");
  deadwoodObjBg = &qm::refs::Require<qm::OpacityGroup>(node(), "deadwoodObjBg");
  deadwoodPoint = &qm::refs::Require<qm::Text>(node(), "deadwoodPoint");
}

void Gin_RoundCardCell::Show(const qm::RoundCardSlot& slot, qm::Color meldTint) {
  _card = slot.card;
  card_img->node().SetActive(!slot.spacer());
  if (slot.spacer()) {
    deadwoodObj->setLocalScale(0);
    return;
  }
  qm::PicturePtr face = CardFace(*slot.card);
  // Falls back to a picture looked up by the card's name when there is no face.
  card_img->setPicture(face ? face : qm::Picture::Named(slot.card->card_name));
  // The meld tint is for cards without a badge; a badged card stays white.
  card_img->tint = slot.badge ? qm::Color::White() : meldTint;
  deadwoodPoint->setText(std::to_string(slot.points));
  deadwoodObj->setLocalScale(slot.badge ? 1.f : 0.f);
}

bool Gin_RoundCardCell::badgeShown() const {
  return _card && deadwoodObj->localScale().x > 0;
}

void Gin_RoundCardCell::MoveTarget(qm::Vec2 target, float time) {
  deadwoodObjBg->alpha = kCountedBadgeAlpha;
  // The copy goes two levels up, outside the cell and its parent. Without that ancestor the badge
  // is only dimmed.
  qm::Node* row = node().parent() ? node().parent()->parent() : nullptr;
  if (!row) return;
  qm::Node& copy = qm::Instantiate(kBadgeTemplate, *row);
  if (auto* text = copy.GetComponentInChildren<qm::Text>()) text->setText(deadwoodPoint->text);
  copy.setWorldPosition(deadwoodObj->worldPosition());
  copy.SetAsLastSibling();
  // With no time to animate, the copy is placed and removed at once, without any tween.
  if (time <= 0) {
    copy.setWorldPosition(target);
    TargetReach(copy);
    return;
  }
  qm::Tween::PunchScale(copy, kBadgePunch, time).UseRealTime();
  // Captures the copy and not the cell, so the callback does not need the cell to still exist.
  qm::Tween::MoveWorld(copy, target, time).UseRealTime().OnComplete([&copy] { TargetReach(copy); });
}

void Gin_RoundCardCell::TargetReach(qm::Node& object) {
  object.Destroy();
}
