/*
 * Finds the picture, card back, button and opacity group in a card's template, adding the group if
 * it is absent, and shows the drawn card that the Hi-Lo screen passes to ShowCard.
 */
#include "lobby/hilo/HiLoCard.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "shared/NodeRefs.h"

HiLoCard* HiLoCard::Inst = nullptr;

HiLoCard::~HiLoCard() {
  // Each new card takes Inst over, so an older one that goes must leave the newer one's pointer
  // alone.
  if (Inst == this) Inst = nullptr;
}

void HiLoCard::OnCreated() {
  using qm::refs::Require;
  Inst = this;
  card_img = &Require<qm::Image>(node(), "card_img");
  close_card = &Require<qm::Image>(node(), "close_card");
  card_btn = node().GetComponent<qm::Button>();
  canvas = node().GetComponent<qm::OpacityGroup>();
  if (!canvas) canvas = &node().AddComponent<qm::OpacityGroup>();
  canvas->alpha = 0;
  // An empty card stands in until ShowCard replaces it.
  _card = std::make_shared<CARD>();
}

void HiLoCard::OnDestroyed() {
  if (Inst == this) Inst = nullptr;
}

void HiLoCard::ShowCard(CardPtr card) {
  _card = std::move(card);
  card_img->setPicture(_card->card_sprite);
  close_card->node().SetActive(false);
}

bool HiLoCard::MatchesAddress(const std::string& key, const std::string& value) const {
  return key == "card" && _card && _card->card_name == value;
}

void HiLoCard::Describe(qm::Json& out) const {
  out["card"] = _card ? _card->card_name : "";
}
