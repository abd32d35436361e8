#include "gin/views/Gin_CardCell.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/cards/CardFaces.h"
#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Props.h"
#include "engine/ui/Shadow.h"
#include "gin/table/Gin_PlayUI.h"

using qm::Node;
namespace Tween = qm::Tween;

namespace {

const std::string kNoName;

float Radians(float degrees) {
  return degrees * 3.14159265f / 180.f;
}

}  // namespace

Gin_PlayUI* Gin_CardCell::table() const {
  return Gin_PlayUI::Inst;
}

const std::string& Gin_CardCell::cardName() const {
  return _card ? _card->card_name : kNoName;
}

void Gin_CardCell::Configure(const qm::Json& props) {
  if (props.contains("back"))
    backSprite = qm::Resources::LoadPicture(props["back"].get<std::string>());
}

void Gin_CardCell::OnCreated() {
  cardBtn = node().GetComponent<qm::Button>();
  if (cardBtn) cardBtn->AddListener([this](const std::string&) { OnCardButtonClick(); });
  cardUpShadow = node().GetComponent<qm::Shadow>();
  if (cardUpShadow) cardUpShadow->setEnabled(false);
  if (Node* picture = node().Find("card_img")) card_img = picture->GetComponent<qm::Image>();
}

void Gin_CardCell::OnEnabled() {
  if (Gin_PlayUI* t = table()) {
    t->OnCardTapAction.Subscribe(this);
    subscribed_ = true;
  }
}

void Gin_CardCell::OnDisabled() {
  if (Gin_PlayUI* t = table(); t && subscribed_) t->OnCardTapAction.Unsubscribe(this);
  subscribed_ = false;
}

void Gin_CardCell::OnDestroyed() {
  if (Gin_PlayUI* t = table()) t->ForgetCardView(this);
}

void Gin_CardCell::SetCard(CardPtr card, bool faceUp) {
  _card = std::move(card);
  // A card named without a picture (rules, the driver) takes its face; asking for pixels would
  // decode a face that a headless run never draws.
  if (_card && (!_card->card_sprite || _card->card_sprite->width() <= 0)) {
    if (auto face = qm::Resources::LoadPicture("Cards/" + _card->card_name))
      _card->card_sprite = face;
  }
  ShowFace(faceUp);
}

void Gin_CardCell::ShowFace(bool faceUp) {
  faceUp_ = faceUp;
  if (!card_img) return;
  card_img->setPicture(faceUp && _card ? CardFace(*_card) : backSprite);
}

void Gin_CardCell::SetButton(bool enabled, bool interactable) {
  if (!cardBtn) return;
  cardBtn->setInteractable(interactable);
  cardBtn->setEnabled(enabled);
}

// ---- lifting ----

void Gin_CardCell::CardUp() {
  isCardUp = true;
  if (cardUpShadow) cardUpShadow->setEnabled(true);
  CardScaleRePos(1.3f);
}

void Gin_CardCell::CardDown() {
  if (!isCardUp) return;
  isCardUp = false;
  if (cardUpShadow) cardUpShadow->setEnabled(false);
  CardScaleRePos(1.f);
}

void Gin_CardCell::CardTapGesture(const std::string& nm) {
  if (nm == cardName() && !isCardUp) {
    CardUp();
  } else {
    CardDown();
  }
}

void Gin_CardCell::CardScaleRePos(float val) {
  Tween::Scale(node(), val, 0.15f);
}

void Gin_CardCell::playDistributeSound() {
  if (GS::Inst && GS::Inst->isSoundOn) GS::Inst->PlaySFX(kSfxCard);
}

void Gin_CardCell::ThrowCard() {
  Gin_PlayUI* t = table();
  if (!t) return;
  t->LockInput(Gin_PlayUI::kInputLockSeconds);
  isCardUp = false;
  t->userTurn = false;
  if (cardUpShadow) cardUpShadow->setEnabled(false);
  CardScaleRePos(1.f);
  t->ThrowCard(this);
}

void Gin_CardCell::OnCardButtonClick() {
  Gin_PlayUI* t = table();
  if (t && !t->cardTaken() && t->userTurn && !t->isDistributing) t->TakeCardFromDeck(1);
}

// ---- the quarter turn ----

void Gin_CardCell::SetFlipAngle(float degrees) {
  flipAngle_ = degrees;
  if (!card_img) return;
  Node& picture = card_img->node();
  picture.setLocalScale({std::max(0.f, std::cos(Radians(degrees))), 1.f});
}

void Gin_CardCell::Flip(bool toFace, float firstHalf, float secondHalf) {
  const uint64_t id = node().id();
  Tween::Value(node(), flipAngle_, 90.f, firstHalf, [this](float a) {
    SetFlipAngle(a);
  }).OnComplete([this, id, toFace, secondHalf] {
    if (!Node::FindById(id)) return;
    ShowFace(toFace);
    Tween::Value(node(), 90.f, 0.f, secondHalf, [this](float a) { SetFlipAngle(a); });
  });
}

void Gin_CardCell::SnapUpright() {
  SetFlipAngle(0);
  node().setLocalRotation(0);
  if (_card) ShowFace(true);
}

// ---- touches ----

void Gin_CardCell::OnPointerDown(qm::PointerEvent&) {
  pressTime_ = qm::Time::realtimeSinceStartup();
}

void Gin_CardCell::OnPointerUp(qm::PointerEvent& e) {
  Gin_PlayUI* t = table();
  if (!t || t->isDistributing) return;
  // The release that ends a drag is no tap: the drop has already settled the hand. Locking the
  // input mid-release (a discard does) releases the press once more: that is no second tap.
  if (e.dragging || releasing_) return;
  releasing_ = true;
  t->OnCardTapAction.Raise(cardName());
  if (pressTime_ - lastTimeClick < kDoubleTapSeconds) {
    if (t->userTurn && t->cardTaken()) {
      ThrowCard();
    } else if (t->userTurn && t->roundDeclare == -1) {
      t->ShowToast("First pick up card!");
    } else {
      t->DiscardHint();
    }
  } else {
    t->DiscardHint();
  }
  lastTimeClick = pressTime_;
  releasing_ = false;
}

void Gin_CardCell::OnBeginDrag(qm::PointerEvent&) {
  Gin_PlayUI* t = table();
  if (!t || t->isDistributing) return;
  if (cardUpShadow) cardUpShadow->setEnabled(true);
  CardScaleRePos(1.5f);
  PreNextCard(node().GetSiblingIndex());
}

void Gin_CardCell::PreNextCard(int index) {
  Gin_PlayUI* t = table();
  sourceIndex = index;
  const int count = static_cast<int>(t->UserCards.size());
  preCard = index > 0 && index - 1 < count ? t->UserCards[index - 1] : nullptr;
  nextCard = index + 1 < count ? t->UserCards[index + 1] : nullptr;
  for (Gin_CardCell* neighbour : {preCard, nextCard})
    if (neighbour) neighbour->CardScaleRePos(1.2f);
}

void Gin_CardCell::OnDrag(qm::PointerEvent& e) {
  Gin_PlayUI* t = table();
  if (!t) return;
  t->DiscardHint();
  if (t->isDistributing || t->UserCards.empty()) return;
  node().setWorldPosition({e.x, e.y});
  const float w = node().size().x;
  const float x = node().worldPosition().x;
  const float firstSlot = t->SlotPosition(0).x;
  const float lastSlot = t->SlotPosition(static_cast<int>(t->UserCards.size()) - 1).x;
  if (e.deltaX < 0) {
    if (e.x >= firstSlot - w / 2 && preCard && x <= preCard->node().worldPosition().x) SwapLeft();
  } else if (e.x <= lastSlot + w / 2 && nextCard && x >= nextCard->node().worldPosition().x) {
    SwapRight();
  }
}

void Gin_CardCell::SwapLeft() {
  if (nextCard) nextCard->CardScaleRePos(1.f);
  Swap(sourceIndex - 1);
}

void Gin_CardCell::SwapRight() {
  if (preCard) preCard->CardScaleRePos(1.f);
  Swap(sourceIndex + 1);
}

// Exchanges this card with the neighbour at toIndex, in the hand and in child order; the
// neighbour jumps to the slot this card left.
void Gin_CardCell::Swap(int toIndex) {
  Gin_PlayUI* t = table();
  auto& hand = t->UserCards;
  const int from = sourceIndex;
  if (from < 0 || toIndex < 0 || from >= static_cast<int>(hand.size()) ||
      toIndex >= static_cast<int>(hand.size()) || hand[from] != this) {
    return;
  }
  Gin_CardCell* displaced = hand[toIndex];
  std::swap(hand[from], hand[toIndex]);
  node().SetSiblingIndex(toIndex);
  displaced->node().SetSiblingIndex(from);
  displaced->node().setWorldPosition(t->SlotPosition(from));
  t->TakeHandOrder();
  PreNextCard(toIndex);
}

void Gin_CardCell::OnEndDrag(qm::PointerEvent& e) {
  Gin_PlayUI* t = table();
  if (!t || t->isDistributing) return;
  if (t->cardTaken() && t->deckBGRef && t->deckBGRef->ContainsWorldPoint({e.x, e.y})) ThrowCard();
  if (cardUpShadow) cardUpShadow->setEnabled(false);
  t->ResetAllCards();
}

// ---- driver ----

void Gin_CardCell::Describe(qm::Json& out) const {
  out["card"] = cardName();
  out["faceUp"] = faceUp_;
  out["isCardUp"] = isCardUp;
  out["gestures"] = enabled();
  if (card_img) out["tint"] = qm::HexOf(card_img->tint);
}

bool Gin_CardCell::MatchesAddress(const std::string& key, const std::string& value) const {
  return key == "card" && _card && value == _card->card_name;
}
