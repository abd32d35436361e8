/*
 * Shows one of several label pictures and fades it. Configure loads the pictures in label-index
 * order, OnCreated finds the nodes, and Show records the index that Describe later reports by
 * name.
 */
#include "gin/views/Gin_TurnLabel.h"

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"

void Gin_TurnLabel::Configure(const qm::Json& props) {
  if (!props.contains("sprites")) return;
  for (const auto& path : props["sprites"])
    _lblSprite.push_back(qm::Resources::LoadPicture(path.get<std::string>()));
}

void Gin_TurnLabel::OnCreated() {
  _lblAlpha = node().GetComponent<qm::OpacityGroup>();
  if (qm::Node* label = node().FindDeep("_lbl")) _lbl = label->GetComponent<qm::Image>();
}

void Gin_TurnLabel::Show(int lblIndex) {
  shown_ = lblIndex;
  // The index is recorded above even when there is no picture for it, so Describe does not depend
  // on the pictures having loaded.
  if (_lbl && lblIndex >= 0 && lblIndex < static_cast<int>(_lblSprite.size()))
    _lbl->setPicture(_lblSprite[lblIndex]);
}

void Gin_TurnLabel::FadeTo(float alpha) {
  if (!_lblAlpha) return;
  qm::OpacityGroup* group = _lblAlpha;
  qm::Tween::Float(node(), 1.f, alpha, qm::Tween::kDefaultDuration,
                   [group](float value) { group->alpha = value; });
}

void Gin_TurnLabel::Describe(qm::Json& out) const {
  static const char* kNames[] = {"pass", "knock", "gin", "biggin"};
  // Before the first Show the index is -1 and no label entry is written.
  if (shown_ >= 0 && shown_ < 4) out["label"] = kNames[shown_];
}
