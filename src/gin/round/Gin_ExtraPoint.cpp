/*
 * Shows a bonus label that grows and fades, then destroys its own node. Configure loads the
 * possible looks, OnCreated finds the child widgets, and SetLabel picks a look before
 * TargetAnimation sets the points and starts the tweens.
 */
#include "gin/round/Gin_ExtraPoint.h"

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Props.h"
#include "engine/ui/Text.h"
#include "shared/NodeRefs.h"

namespace {

constexpr float kGrownScale = 2.f;
constexpr float kFadedAlpha = 0.3f;

}  // namespace

void Gin_ExtraPoint::Configure(const qm::Json& fields) {
  // Fills only the list of looks and touches none of the widget pointers, so it does not depend on
  // OnCreated having run.
  if (!fields.contains("labels")) return;
  for (const qm::Json& entry : fields["labels"]) {
    Look look;
    if (entry.contains("picture"))
      look.picture = qm::Resources::LoadPicture(entry["picture"].get<std::string>());
    look.tint = qm::ColorProp(entry, "tint", look.tint);
    look.caption = entry.value("caption", std::string());
    // The order in the JSON decides the index SetLabel takes, so the gin look must come first and
    // undercut second.
    _lblSprite.push_back(look);
  }
}

void Gin_ExtraPoint::OnCreated() {
  _lbl = &qm::refs::Require<qm::Image>(node(), "_lbl");
  _lblAlpha = &qm::refs::Require<qm::OpacityGroup>(node(), "_lblAlpha");
  point = &qm::refs::Require<qm::Text>(node(), "point");
  caption_ = &qm::refs::Require<qm::Text>(node(), "caption");
}

void Gin_ExtraPoint::SetLabel(int index) {
  // An index without a look leaves the label unchanged.
  if (index < 0 || index >= static_cast<int>(_lblSprite.size())) return;
  const Look& look = _lblSprite[index];
  _lbl->setPicture(look.picture);
  _lbl->tint = look.tint;
  caption_->setText(look.caption);
}

void Gin_ExtraPoint::TargetAnimation(float duration, int _point) {
  point->setText("+" + std::to_string(_point));
  // The scale tween alone ends the label; the fade below has the same duration and stops at 0.3
  // rather than at nothing.
  qm::Tween::Scale(node(), kGrownScale, duration).UseRealTime().OnComplete([this] {
    CompleteMove();
  });
  qm::Tween::Float(node(), 1.f, kFadedAlpha, duration, [this](float a) {
    LblAlpha(a);
  }).UseRealTime();
}

void Gin_ExtraPoint::LblAlpha(float alpha) {
  _lblAlpha->alpha = alpha;
}

void Gin_ExtraPoint::CompleteMove() {
  node().Destroy();
}
