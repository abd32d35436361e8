// The keyboard at the Gin table. Every key does what a touch on something visible does, and only
// when that touch would work: the stock, the open card, the table buttons and the hand cards are
// pressed through their own buttons and gestures, so the input lock and the turn rules hold.
#include <algorithm>

#include "core/state/GS.h"
#include "engine/input/KeyInput.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "gin/table/Gin_PlayUI.h"
#include "gin/views/Gin_CardCell.h"
#include "shared/HowToPlayUI.h"

using qm::Node;
namespace keys = qm::keys;

namespace {

constexpr float kCursorBelowCard = Gin_CardCell::kHeight / 2 + 9;

}  // namespace

std::vector<Gin_CardCell*> Gin_PlayUI::HandInOrder() const {
  if (!round_) return UserCards;
  std::vector<Gin_CardCell*> hand;
  hand.reserve(UserCards.size());
  for (const CardPtr& card : round_->hand(qm::GinRound::kUser)) {
    auto view = std::find_if(UserCards.begin(), UserCards.end(),
                             [&](const Gin_CardCell* cell) { return cell->_card == card; });
    if (view != UserCards.end()) hand.push_back(*view);
  }
  return hand;
}

bool Gin_PlayUI::CoveredByPopup() const {
  const GS& gs = *GS::Inst;
  for (const auto& child : node().children()) {
    if (child->destroyPending() || !child->activeSelf()) continue;
    const std::string& name = child->name();
    if (name == gs.alertPrefeb || name == gs.settingPrefeb || name == gs.roundPrefeb ||
        name == gs.winPrefeb || name == HowToPlayUI::kTemplate)
      return true;
  }
  return false;
}

void Gin_PlayUI::ShowKeys(bool shown) {
  if (keysPanel) keysPanel->SetActive(shown);
}

bool Gin_PlayUI::PressIfUsable(Node* buttonNode) {
  if (!buttonNode || !buttonNode->activeInHierarchy()) return false;
  auto* button = buttonNode->GetComponent<qm::Button>();
  if (!button || !button->interactable()) return false;
  button->Click();
  return true;
}

// Every frame: the hand is put in order only while a card has the key focus.
void Gin_PlayUI::PlaceKeyCursor() {
  if (!keyCursor) return;
  const int cards = static_cast<int>(UserCards.size());
  if (keyFocus >= cards) keyFocus = cards - 1;
  const bool shown = keyFocus >= 0 && !isDistributing();
  if (keyCursor->activeSelf() != shown) keyCursor->SetActive(shown);
  if (!shown) return;
  const qm::Vec2 at = HandInOrder()[keyFocus]->node().worldPosition();
  keyCursor->setWorldPosition({at.x, at.y + kCursorBelowCard * handScale});
}

bool Gin_PlayUI::KeyOnHand(const std::string& key) {
  const std::vector<Gin_CardCell*> hand = HandInOrder();
  if (hand.empty()) return false;
  const int last = static_cast<int>(hand.size()) - 1;
  if (key == keys::kLeft || key == keys::kRight) {
    if (keyFocus < 0) {
      keyFocus = key == keys::kLeft ? last : 0;
    } else {
      keyFocus = std::clamp(keyFocus + (key == keys::kLeft ? -1 : 1), 0, last);
    }
    return true;
  }
  if (keyFocus < 0 || keyFocus > last) return false;
  Gin_CardCell* card = hand[keyFocus];
  // A card answers a key only when it would answer a touch.
  if (!card->enabled() || !EventSystemObj || !EventSystemObj->activeSelf() || isDistributing())
    return true;
  if (key == keys::kShiftLeft || key == keys::kShiftRight) {
    MoveFocusedCard(key == keys::kShiftLeft ? -1 : 1);
    return true;
  }
  if (key == keys::kUp || key == keys::kDown) {
    if ((key == keys::kUp) != card->isCardUp) OnCardTapAction.Raise(card->cardName());
    return true;
  }
  // Enter or Delete: the double tap's discard.
  if (userTurn() && cardTaken()) card->ThrowCard();
  return true;
}

// The focused card changes places with its neighbour, as a drag past it would; the hand then
// lies in that order in the round and the views slide into it, as after a sort.
void Gin_PlayUI::MoveFocusedCard(int step) {
  std::vector<Gin_CardCell*> hand = HandInOrder();
  const int to = keyFocus + step;
  if (to < 0 || to >= static_cast<int>(hand.size())) return;
  std::swap(hand[keyFocus], hand[to]);
  CardList order;
  for (const Gin_CardCell* view : hand) order.push_back(view->_card);
  originalCard = order;
  if (round_) round_->Arrange(qm::GinRound::kUser, originalCard);
  keyFocus = to;
  SetInputEnabled(false);
  node().StartSequence(ArrangeHandViews());
}

bool Gin_PlayUI::OnKey(const std::string& key) {
  // The list of keys covers the table: any key closes it and does nothing else.
  if (keysPanel && keysPanel->activeSelf()) {
    ShowKeys(false);
    return true;
  }
  if (key == keys::kEscape) {
    OnPlayingOptionClick("back");
    return true;
  }
  if (key == keys::kF1) {
    ShowKeys(true);
    return true;
  }
  // Everything else plays, and only while the table takes touches and nothing covers it.
  if (CoveredByPopup()) return false;
  const bool inputOn = EventSystemObj && EventSystemObj->activeSelf();
  if (key == keys::kSpace) {
    if (inputOn && deckInitCard) PressIfUsable(&deckInitCard->node());
    return true;
  }
  if (key == "O") {
    if (inputOn && OpenCard && OpenCard->cardBtn) PressIfUsable(&OpenCard->cardBtn->node());
    return true;
  }
  if (key == "S") {
    if (inputOn) PressIfUsable(node().FindDeep("sortBtn"));
    return true;
  }
  if (key == "H") {
    PressIfUsable(node().FindDeep("hintBtn"));
    return true;
  }
  if (key == "K" || key == "G" || key == "P") {
    const int index = key == "P" ? 0 : key == "K" ? 1 : 2;
    if (inputOn) PressIfUsable(tableBtnObj[index]);
    return true;
  }
  if (key == keys::kLeft || key == keys::kRight || key == keys::kUp || key == keys::kDown ||
      key == keys::kEnter || key == keys::kDelete || key == keys::kShiftLeft ||
      key == keys::kShiftRight)
    return KeyOnHand(key);
  return false;
}
