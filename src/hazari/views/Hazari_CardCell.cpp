#include "hazari/views/Hazari_CardCell.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/cards/CardFaces.h"
#include "engine/resources/Picture.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Props.h"
#include "engine/ui/Shadow.h"
#include "hazari/table/Hazari_PlayUI.h"

using qm::Node;
namespace Tween = qm::Tween;

namespace {

const std::string kNoName;
constexpr float kLiftSeconds = 0.15f;
constexpr float kSwapSeconds = 0.2f;
constexpr float kHighlightSeconds = 0.2f;

}  // namespace

Hazari_PlayUI* Hazari_CardCell::table() const {
  return Hazari_PlayUI::Inst;
}

const std::string& Hazari_CardCell::cardName() const {
  return _card ? _card->card_name : kNoName;
}

void Hazari_CardCell::Configure(const qm::Json& props) {
  if (props.contains("back"))
    backSprite = qm::Resources::LoadPicture(props["back"].get<std::string>());
  if (props.contains("color")) {
    for (size_t i = 0; i < color.size() && i < props["color"].size(); ++i) {
      qm::Color parsed;
      if (qm::ParseHexColor(props["color"][i].get<std::string>(), parsed)) color[i] = parsed;
    }
  }
}

void Hazari_CardCell::OnCreated() {
  templateSize = node().size();
  cardBtn = node().GetComponent<qm::Button>();
  cardUpShadow = node().GetComponent<qm::Shadow>();
  if (cardUpShadow) cardUpShadow->setEnabled(false);
  if (Node* picture = node().Find("card_img")) card_img = picture->GetComponent<qm::Image>();
  cardGlow = node().Find("cardGlow");
  if (cardGlow) cardGlow->SetActive(false);
}

void Hazari_CardCell::OnEnabled() {
  if (Hazari_PlayUI* t = table()) {
    t->OnCardTapAction.Subscribe(this);
    subscribed_ = true;
  }
}

void Hazari_CardCell::OnDisabled() {
  if (Hazari_PlayUI* t = table(); t && subscribed_) t->OnCardTapAction.Unsubscribe(this);
  subscribed_ = false;
}

void Hazari_CardCell::OnDestroyed() {
  if (Hazari_PlayUI* t = table()) t->ForgetCardView(this);
}

void Hazari_CardCell::SetCard(CardPtr card, bool faceUp) {
  _card = std::move(card);
  // A card named without a picture (rules, the driver) takes its face; asking for pixels would
  // decode a face that a headless run never draws.
  if (_card && (!_card->card_sprite || _card->card_sprite->width() <= 0)) {
    if (auto face = qm::Resources::LoadPicture("Cards/" + _card->card_name))
      _card->card_sprite = face;
  }
  ShowFace(faceUp);
}

void Hazari_CardCell::ShowFace(bool faceUp) {
  faceUp_ = faceUp;
  if (card_img) card_img->setPicture(faceUp && _card ? CardFace(*_card) : backSprite);
}

void Hazari_CardCell::SetButton(bool enabled) {
  if (cardBtn) cardBtn->setEnabled(enabled);
}

// ---- looks ----

void Hazari_CardCell::SetFlipAngle(float degrees) {
  if (!card_img) return;
  const float squeeze = std::max(0.f, std::cos(degrees * 3.14159265f / 180.f));
  card_img->node().setLocalScale({squeeze, 1.f});
}

void Hazari_CardCell::Flip(bool toFace, float firstHalf, float secondHalf) {
  const uint64_t id = node().id();
  Tween::Value(node(), 0.f, 90.f, firstHalf, [this](float a) {
    SetFlipAngle(a);
  }).OnComplete([this, id, toFace, secondHalf] {
    if (!Node::FindById(id)) return;
    ShowFace(toFace);
    Tween::Value(node(), 90.f, 0.f, secondHalf, [this](float a) { SetFlipAngle(a); });
  });
}

void Hazari_CardCell::HighLightCard(bool show, bool isAlpha) {
  if (cardGlow) cardGlow->SetActive(show);
  if (card_img) card_img->setColor(isAlpha ? color[0] : color[1]);
  Tween::Scale(node(), show ? 0.8f : 0.6f, kHighlightSeconds);
}

void Hazari_CardCell::CardUp() {
  isCardUp = true;
  if (cardUpShadow) cardUpShadow->setEnabled(true);
  Tween::Scale(node(), 1.3f, kLiftSeconds);
}

void Hazari_CardCell::CardDown() {
  if (!isCardUp) return;
  isCardUp = false;
  if (cardUpShadow) cardUpShadow->setEnabled(false);
  Tween::Scale(node(), 1.f, kLiftSeconds);
}

void Hazari_CardCell::CardTapGesture(const std::string& name) {
  if (!name.empty() && name == cardName() && !isCardUp) {
    CardUp();
  } else {
    CardDown();
  }
}

// ---- touches: only the hand's cards hear them (a table card's gestures are off) ----

void Hazari_CardCell::OnPointerUp(qm::PointerEvent& e) {
  Hazari_PlayUI* t = table();
  if (!t || e.dragging || t->isDistributing) return;
  t->CardTapAction(cardName());
}

bool Hazari_CardCell::dragging() const {
  const Hazari_PlayUI* t = table();
  return dragging_ && t && t->isArrangingCards;
}

void Hazari_CardCell::OnBeginDrag(qm::PointerEvent&) {
  Hazari_PlayUI* t = table();
  if (!t || !t->isArrangingCards) return;
  dragging_ = true;
  PreNextCard(node().GetSiblingIndex());
}

void Hazari_CardCell::PreNextCard(int index) {
  const auto& hand = table()->UserCards;
  const int count = static_cast<int>(hand.size());
  sourceIndex = index;
  preCard = index > 0 && index - 1 < count ? hand[index - 1] : nullptr;
  nextCard = index + 1 < count ? hand[index + 1] : nullptr;
}

void Hazari_CardCell::OnDrag(qm::PointerEvent& e) {
  if (!dragging()) return;
  Hazari_PlayUI* t = table();
  node().setWorldPosition({e.x, e.y});
  const float halfWidth = node().size().x / 2;
  const float x = node().worldPosition().x;
  const int count = static_cast<int>(t->UserCards.size());
  if (e.deltaX < 0) {
    if (x >= t->HandSlotX(0) - halfWidth && preCard && x <= preCard->node().worldPosition().x)
      Swap(sourceIndex - 1);
  } else if (x <= t->HandSlotX(count - 1) + halfWidth && nextCard &&
             x >= nextCard->node().worldPosition().x) {
    Swap(sourceIndex + 1);
  }
}

// Exchanges this card with its neighbour at toIndex, in the hand and in display order; the
// neighbour slides to the place this card left.
void Hazari_CardCell::Swap(int toIndex) {
  auto& hand = table()->UserCards;
  const int from = sourceIndex;
  if (from < 0 || toIndex < 0 || from >= static_cast<int>(hand.size()) ||
      toIndex >= static_cast<int>(hand.size()) || hand[from] != this)
    return;
  Hazari_CardCell* displaced = hand[toIndex];
  std::swap(hand[from], hand[toIndex]);
  node().SetSiblingIndex(toIndex);
  displaced->node().SetSiblingIndex(from);
  Tween::MoveLocal(displaced->node(), table()->calculatedPosition(from, false, 0), kSwapSeconds);
  PreNextCard(toIndex);
}

void Hazari_CardCell::OnEndDrag(qm::PointerEvent&) {
  const bool wasDragging = dragging();
  dragging_ = false;
  if (!wasDragging) return;
  Hazari_PlayUI* t = table();
  t->ReArrangeGroup();
  t->CardTapAction("");
  sourceIndex = 0;
  preCard = nextCard = nullptr;
}

// ---- driver ----

void Hazari_CardCell::Describe(qm::Json& out) const {
  out["card"] = cardName();
  out["faceUp"] = faceUp_;
  out["isCardUp"] = isCardUp;
  out["gestures"] = enabled();
  out["glow"] = cardGlow && cardGlow->activeSelf();
  if (card_img) out["tint"] = qm::HexOf(card_img->tint);
}

bool Hazari_CardCell::MatchesAddress(const std::string& key, const std::string& value) const {
  return key == "card" && _card && value == _card->card_name;
}
