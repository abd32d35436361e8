/*
 * Shows one card of a hand and moves it between its states: face or back, lifted or lowered. A
 * derived cell binds the nodes first; where the picture or shadow is absent, its drawing is
 * skipped but the state flags still change. Enabling the component connects it to the table's
 * taps, and disabling it drops that connection.
 */
#include "shared/table/TableCardCell.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/cards/CardFaces.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Props.h"
#include "engine/ui/Shadow.h"

using qm::Node;
namespace Tween = qm::Tween;

namespace {

const std::string kNoName;

float Radians(float degrees) {
  return degrees * 3.14159265f / 180.f;
}

}  // namespace

const std::string& TableCardCell::cardName() const {
  return _card ? _card->card_name : kNoName;
}

void TableCardCell::BindCardNodes() {
  cardBtn = node().GetComponent<qm::Button>();
  cardUpShadow = node().GetComponent<qm::Shadow>();
  if (cardUpShadow) cardUpShadow->setEnabled(false);
  if (Node* picture = node().Find("card_img")) card_img = picture->GetComponent<qm::Image>();
}

void TableCardCell::SetCard(CardPtr card, bool faceUp) {
  _card = std::move(card);
  // Asking for pixels would decode a face that a headless run never draws.
  if (_card && (!_card->card_sprite || _card->card_sprite->width() <= 0)) {
    // The face is kept on the card object itself, so another SetCard with that card can reuse it.
    // A null result leaves card_sprite as it was.
    if (auto face = qm::Resources::LoadPicture("Cards/" + _card->card_name))
      _card->card_sprite = face;
  }
  ShowFace(faceUp);
}

void TableCardCell::ShowFace(bool faceUp) {
  faceUp_ = faceUp;
  // Without a card the back shows even if faceUp is true, though faceUp_ keeps the request.
  if (card_img) card_img->setPicture(faceUp && _card ? CardFace(*_card) : backSprite);
}

// ---- the quarter turn ----

void TableCardCell::SetFlipAngle(float degrees) {
  flipAngle_ = degrees;
  if (!card_img) return;
  // Width follows the cosine: 60 degrees gives half, 90 gives none. In float the cosine of 90
  // degrees can land just below zero, and the clamp keeps that from mirroring the picture.
  card_img->node().setLocalScale({std::max(0.f, std::cos(Radians(degrees))), 1.f});
}

void TableCardCell::Flip(bool toFace, float firstHalf, float secondHalf) {
  const uint64_t id = node().id();
  Tween::Value(node(), flipAngle_, 90.f, firstHalf, [this](float a) {
    SetFlipAngle(a);
  }).OnComplete([this, id, toFace, secondHalf] {
    // The node may be gone when the first half ends, so the copied id is checked before this cell
    // is touched.
    if (!Node::FindById(id)) return;
    // At 90 degrees the picture has no width, so the swap is not seen.
    ShowFace(toFace);
    Tween::Value(node(), 90.f, 0.f, secondHalf, [this](float a) { SetFlipAngle(a); });
  });
}

// ---- the lift ----

void TableCardCell::ScaleAsLift(float scale) {
  Tween::Scale(node(), scale, kLiftSeconds);
}

void TableCardCell::CardUp() {
  isCardUp = true;
  if (cardUpShadow) cardUpShadow->setEnabled(true);
  ScaleAsLift(kLiftScale);
}

void TableCardCell::CardDown() {
  // A tap reaches the lowered cards too; they start no tween here.
  if (!isCardUp) return;
  isCardUp = false;
  if (cardUpShadow) cardUpShadow->setEnabled(false);
  ScaleAsLift(1.f);
}

void TableCardCell::CardTapGesture(const std::string& name) {
  // A second tap on a raised card falls through to CardDown.
  if (!name.empty() && name == cardName() && !isCardUp) {
    CardUp();
  } else {
    CardDown();
  }
}

// ---- the tap broadcast: heard while the gestures are on ----

void TableCardCell::OnEnabled() {
  if (qm::TapSignal* taps = TapSource())
    tap_ = taps->Connect([this](const std::string& name) { CardTapGesture(name); });
}

void TableCardCell::OnDisabled() {
  tap_.Reset();
}

// ---- driver ----

void TableCardCell::Describe(qm::Json& out) const {
  out["card"] = cardName();
  out["faceUp"] = faceUp_;
  out["isCardUp"] = isCardUp;
  out["gestures"] = enabled();
  if (card_img) out["tint"] = qm::HexOf(card_img->tint);
}

bool TableCardCell::MatchesAddress(const std::string& key, const std::string& value) const {
  return key == "card" && _card && value == _card->card_name;
}
