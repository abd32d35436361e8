/*
 * Turns touches on a card into moves at the Gin table, which it reaches through Gin_PlayUI::Inst
 * and which may be absent. A double tap, or a drag dropped on the deck area, throws the card; a
 * drag along the hand swaps it with one neighbour at a time. Throwing and taking end in the
 * table's own methods, which check them against the round. During a drag, sourceIndex, preCard and
 * nextCard describe the card's present place and are renewed after each swap.
 */
#include "gin/views/Gin_CardCell.h"

#include <nlohmann/json.hpp>
#include <tuple>

#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Shadow.h"
#include "gin/table/Gin_PlayUI.h"

using qm::Node;
namespace Tween = qm::Tween;

Gin_PlayUI* Gin_CardCell::table() const {
  return Gin_PlayUI::Inst;
}

qm::TapSignal* Gin_CardCell::TapSource() const {
  return Gin_PlayUI::Inst ? &Gin_PlayUI::Inst->OnCardTapAction : nullptr;
}

void Gin_CardCell::Configure(const qm::Json& props) {
  if (props.contains("back"))
    backSprite = qm::Resources::LoadPicture(props["back"].get<std::string>());
}

void Gin_CardCell::OnCreated() {
  BindCardNodes();
  if (cardBtn) cardBtn->AddListener([this](const std::string&) { OnCardButtonClick(); });
}

// The table keeps plain pointers to its card views, so a view that goes away has to report itself.
void Gin_CardCell::OnDestroyed() {
  if (Gin_PlayUI* t = table()) t->ForgetCardView(this);
}

void Gin_CardCell::SetButton(bool enabled, bool interactable) {
  if (!cardBtn) return;
  cardBtn->setInteractable(interactable);
  cardBtn->setEnabled(enabled);
}

void Gin_CardCell::playDistributeSound() {
  if (GS::Inst && GS::Inst->isSoundOn) GS::Inst->PlaySFX(kSfxCard);
}

// The lift and shadow are cleared before the table takes over, because the table then moves the
// card from the hand to the pile and starts its flight.
void Gin_CardCell::ThrowCard() {
  Gin_PlayUI* t = table();
  if (!t) return;
  t->LockInput(Gin_PlayUI::kInputLockSeconds);
  isCardUp = false;
  if (cardUpShadow) cardUpShadow->setEnabled(false);
  CardScaleRePos(1.f);
  t->ThrowCard(this);
}

void Gin_CardCell::OnCardButtonClick() {
  Gin_PlayUI* t = table();
  if (t && !t->cardTaken() && t->userTurn() && !t->isDistributing()) t->TakeCardFromDeck(1);
}

void Gin_CardCell::SnapUpright() {
  SetFlipAngle(0);
  node().setLocalRotation(0);
  if (_card) ShowFace(true);
}

// ---- touches ----

void Gin_CardCell::OnPointerDown(qm::PointerEvent&) {
  // Taken from the real-time clock, so the double-tap window does not shrink or stretch with the
  // table's game speed.
  pressTime_ = qm::Time::realtimeSinceStartup();
}

void Gin_CardCell::OnPointerUp(qm::PointerEvent& e) {
  Gin_PlayUI* t = table();
  if (!t || t->isDistributing()) return;
  // The release that ends a drag is no tap: the drop has already settled the hand. Locking the
  // input mid-release (a discard does) releases the press once more: that is no second tap.
  if (e.dragging || releasing_) return;
  releasing_ = true;
  t->OnCardTapAction.Raise(cardName());
  // Measured from press to press: presses at 10.0 and 10.3 make a double tap, 10.0 and 10.5 do
  // not. The starting value of -1000 keeps the first press from counting as a second one.
  if (pressTime_ - lastTimeClick < kDoubleTapSeconds) {
    if (t->userTurn() && t->cardTaken()) {
      ThrowCard();
    } else if (t->userTurn() && t->roundDeclare == -1) {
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
  if (!t || t->isDistributing()) return;
  if (cardUpShadow) cardUpShadow->setEnabled(true);
  CardScaleRePos(1.5f);
  PreNextCard(node().GetSiblingIndex());
}

// The index serves both as child position and as place in UserCards, so the two orders must agree;
// ClearReassign rebuilds the list from the children.
void Gin_CardCell::PreNextCard(int index) {
  sourceIndex = index;
  std::tie(preCard, nextCard) = NeighboursInHand(table()->UserCards, index);
  for (Gin_CardCell* neighbour : {preCard, nextCard})
    if (neighbour) neighbour->CardScaleRePos(1.2f);
}

void Gin_CardCell::OnDrag(qm::PointerEvent& e) {
  Gin_PlayUI* t = table();
  if (!t) return;
  t->DiscardHint();
  if (t->isDistributing() || t->UserCards.empty()) return;
  node().setWorldPosition({e.x, e.y});
  const float w = node().size().x;
  const float x = node().worldPosition().x;
  const float firstSlot = t->SlotPosition(0).x;
  const float lastSlot = t->SlotPosition(static_cast<int>(t->UserCards.size()) - 1).x;
  // The direction of movement picks the neighbour, and the swap waits until this card's centre
  // reaches it. The pointer may overshoot the end slots by half a card: with a width of 98 and the
  // first slot at 100, left swaps stop below 51.
  if (e.deltaX < 0) {
    if (e.x >= firstSlot - w / 2 && preCard && x <= preCard->node().worldPosition().x) SwapLeft();
  } else if (e.x <= lastSlot + w / 2 && nextCard && x >= nextCard->node().worldPosition().x) {
    SwapRight();
  }
}

// After a left move the old right neighbour is two places away, so it loses its enlargement. From
// place 4, the card at 3 moves to 4 and becomes the new right neighbour, while the one at 5
// shrinks back.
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
  // Kept in a local because PreNextCard overwrites sourceIndex, while the displaced card needs the
  // old slot.
  const int from = sourceIndex;
  Gin_CardCell* displaced = SwapInHand(t->UserCards, this, from, toIndex);
  if (!displaced) return;
  displaced->node().setWorldPosition(t->SlotPosition(from));
  // Gives the round the new order only; melds are scanned again when the drag ends.
  t->TakeHandOrder();
  PreNextCard(toIndex);
}

void Gin_CardCell::OnEndDrag(qm::PointerEvent& e) {
  Gin_PlayUI* t = table();
  if (!t || t->isDistributing()) return;
  if (t->cardTaken() && t->deckBGRef && t->deckBGRef->ContainsWorldPoint({e.x, e.y})) ThrowCard();
  if (cardUpShadow) cardUpShadow->setEnabled(false);
  // A thrown card has already left UserCards, so the reset does not disturb its flight. Any other
  // drop sends the card to the slot it now holds.
  t->ResetAllCards();
}
