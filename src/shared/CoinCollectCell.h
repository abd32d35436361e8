#pragma once

#include <string>

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"

// The flying chip label of boot collection: it shows an amount and flies to the pot. Kept
// header-only because both tables, which sit below the lobby, create it.
class CoinCollectCell : public qm::Component {
 public:
  qm::Text* ChipTxt = nullptr;

  void OnCreated() override {
    if (qm::Node* text = node().FindDeep("ChipTxt")) ChipTxt = text->GetComponent<qm::Text>();
  }

  void SetAmount(const std::string& amount) {
    if (ChipTxt) ChipTxt->setText(amount);
  }

  // Flies to the world position `to` in duration seconds (default easing), then is destroyed.
  void MoveTransformTarget(float duration, qm::Vec2 to) {
    qm::Node& self = node();
    qm::Tween::MoveWorld(self, to, duration).OnComplete([&self] { self.Destroy(); });
  }
};
