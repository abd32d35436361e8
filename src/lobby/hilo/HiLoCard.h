#pragma once

#include <string>

#include "core/cards/Card.h"
#include "engine/scene/Component.h"

namespace qm {
class Button;
class Image;
class OpacityGroup;
}  // namespace qm

// One card of a Hi-Lo game. It starts transparent; the screen fades it in once it shows a card.
class HiLoCard : public qm::Component {
 public:
  static HiLoCard* Inst;  // the newest card object

  qm::Image* card_img = nullptr;
  qm::Button* card_btn = nullptr;   // no behaviour
  qm::Image* close_card = nullptr;  // the card back, not shown
  qm::OpacityGroup* canvas = nullptr;
  CardPtr _card;

  ~HiLoCard() override;
  void OnCreated() override;
  void OnDestroyed() override;

  void ShowCard(CardPtr card);
  bool MatchesAddress(const std::string& key, const std::string& value) const override;
  void Describe(qm::Json& out) const override;
};
