// The user's side of the Gin table: drawing, discarding, sorting, the meld scan over the hand as
// the user laid it out, the deadwood count and the declaration.
#include <algorithm>

#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/Text.h"
#include "gin/rules/CardOrder.h"
#include "gin/rules/GinTable.h"
#include "gin/rules/GinUserHand.h"
#include "gin/table/Gin_PlayUI.h"
#include "gin/table/TablePace.h"
#include "gin/views/Gin_CardCell.h"
#include "platform/PlayerPrefs.h"

using qm::Ease;
using qm::Node;
namespace Tween = qm::Tween;
using qm::Vec2;

namespace {

constexpr const char* kFirstTapKey = "firstTAP";

}  // namespace

CardList Gin_PlayUI::CurrentUsercards() const {
  CardList cards;
  cards.reserve(UserCards.size());
  for (const Gin_CardCell* view : UserCards) cards.push_back(view->_card);
  return cards;
}

void Gin_PlayUI::TakeCardFromDeck(int index) {
  GS& gs = *GS::Inst;
  const qm::GinAction take{
      index == 1 ? qm::GinActionKind::TakeOpenCard : qm::GinActionKind::DrawStock, ""};
  if (!round_ || !round_->IsLegal(take) || (index == 1 && !OpenCard)) return;
  LockInput(kInputLockSeconds);
  if (tableBtnObj[0]) tableBtnObj[0]->SetActive(false);
  gs.PlaySFX(kSfxCard);
  CardPtr card = ApplyToRound(take);
  if (deckInitCard) deckInitCard->setInteractable(false);

  Gin_CardCell* view = nullptr;
  if (index == 1) {
    view = OpenCard;
    OpenCard = nullptr;  // the top of the pile is now in the hand
    view->SetGestures(false);
    view->SetButton(false);
    view->node().SetParent(*UserCardParent, true);
    MatchHandScale(view->node());
    view->node().setWorldPosition(DiscardPosition());
    view->node().setLocalRotation(0);
    view->Flip(true, 0.3f, 0.3f);
  } else {
    view = &MakeCardView(*UserCardParent, card, true, StockPosition());
    view->SetGestures(false);
    RefreshStockLabel();
  }
  UserCards.push_back(view);
  FlyToHand(*view);
  UserShowOptions();
  node().Invoke("FirstDrawHint", 1.f, [] {
    qm::PlayerPrefs& prefs = qm::PlayerPrefs::Instance();
    if (prefs.HasKey(kFirstTapKey)) return;
    GS::Inst->ShowToastMsg("Double Tap On Card To Throw", 3);
    prefs.SetString(kFirstTapKey, "okay");
    prefs.Commit();
  });
}

// The drawn card flies to the draw slot; once there it answers touches again and the hand
// settles.
void Gin_PlayUI::FlyToHand(Gin_CardCell& view) {
  Node& card = view.node();
  const uint64_t id = card.id();
  Tween::MoveWorld(card, SlotPosition(DrawSlot()), 0.5f)
      .Ease(Ease::OutExpo)
      .OnComplete(node(), [this, id] {
        Node* landed = Node::FindById(id);
        if (!landed || landed->destroyPending()) return;
        if (auto* cell = landed->GetComponent<Gin_CardCell>()) cell->SetGestures(true);
        node().Invoke("ResetAllCards", 0.2f, [this] { ResetAllCards(); });
      });
}

void Gin_PlayUI::ThrowCard(Gin_CardCell* card) {
  if (!card) return;
  // A plain discard ends the user's turn; a declaration has already thrown its card.
  if (round_ && qm::ContainsName(round_->hand(qm::GinRound::kUser), card->cardName())) {
    const qm::GinAction discard{qm::GinActionKind::Discard, card->cardName()};
    if (!round_->IsLegal(discard)) return;
    ApplyToRound(discard);
    ApplyToRound({qm::GinActionKind::Pass, ""});
  }
  if (card->card_img) card->card_img->setColor(seqColor[2]);
  GS::Inst->PlaySFX(kSfxCard);
  std::erase(UserCards, card);
  card->node().SetParent(*TempCardParent, true);
  MatchHandScale(card->node());
  if (card->cardUpShadow) card->cardUpShadow->setEnabled(false);
  ShowOpenCardWithImage(*card, 0.6f, 0.2f);
  OpenCard = card;
  for (size_t i = 0; i < UserCards.size(); ++i)
    UserCards[i]->node().setWorldPosition(SlotPosition(static_cast<int>(i)));
  UserShowOptions();
  node().Invoke("AfterThrow", 1.f, [this] {
    ClearReassign();
    if (roundDeclare == -1) NextTurn();
  });
}

// Every card the user throws: it turns to show its face on the way, and from then on only its
// button (take the open card) answers.
void Gin_PlayUI::ShowOpenCardWithImage(Gin_CardCell& view, float flight, float firstTurn) {
  view.SetGestures(false);
  LandOnPile(view, flight);
  Tween::RotateLocal(view.node(), 0, firstTurn);
  view.Flip(true, firstTurn, 0.3f);
}

// Flies a view to the discard place; its button takes the open card once it is there.
void Gin_PlayUI::LandOnPile(Gin_CardCell& view, float flight) {
  view.SetButton(false);
  const uint64_t id = view.node().id();
  Tween::MoveWorld(view.node(), DiscardPosition(), flight).Ease(Ease::OutExpo).OnComplete([id] {
    Node* landed = Node::FindById(id);
    if (!landed || landed->destroyPending()) return;
    if (auto* cell = landed->GetComponent<Gin_CardCell>()) cell->SetButton(true);
  });
}

void Gin_PlayUI::SortCards() {
  for (Gin_CardCell* view : UserCards)
    if (view->card_img) view->card_img->setColor(qm::Color::White());
  originalCard = qm::SortCards(CurrentUsercards(), _sortType);
  // The round has the new order at once; the views move into it over the next frames.
  if (round_) round_->Arrange(qm::GinRound::kUser, originalCard);
  node().StartSequence(ArrangeHandViews());
  _sortType = qm::NextSortType(_sortType);
}

qm::Sequence Gin_PlayUI::ArrangeHandViews() {
  const CardList order = originalCard;
  for (size_t i = 0; i < order.size(); ++i) {
    auto found = std::find_if(UserCards.begin(), UserCards.end(), [&](const Gin_CardCell* view) {
      return view->cardName() == order[i]->card_name;
    });
    if (found != UserCards.end()) {
      Node& card = (*found)->node();
      card.SetAsLastSibling();
      Tween::MoveWorld(card, SlotPosition(static_cast<int>(i)), 0.05f);
      card.setLocalScale(1.f);
      const int index = static_cast<int>(i);
      card.Invoke("Settle", 0.05f, [&card, index] { card.SetSiblingIndex(index); });
    }
    co_await qm::NextFrame();
  }
  co_await gin::TableWait(0.3f);
  SetInputEnabled(true);
  ClearReassign();
}

void Gin_PlayUI::ResetAllCards() {
  for (size_t i = 0; i < UserCards.size(); ++i) {
    Gin_CardCell& view = *UserCards[i];
    Tween::KillAll(view.node());
    view.SnapUpright();
    Tween::MoveWorld(view.node(), SlotPosition(static_cast<int>(i)), 0.2f).Ease(Ease::OutExpo);
    view.sourceIndex = view.node().GetSiblingIndex();
    view.preCard = view.nextCard = nullptr;
    view.isCardUp = false;
    if (view.node().localScale().y > 1.f) view.CardScaleRePos(1.f);
  }
  ClearReassign();
}

void Gin_PlayUI::ClearReassign() {
  UserCards.clear();
  for (const auto& child : UserCardParent->children()) {
    if (child->destroyPending()) continue;
    if (auto* view = child->GetComponent<Gin_CardCell>()) UserCards.push_back(view);
  }
  for (Gin_CardCell* view : UserCards)
    if (view->cardUpShadow) view->cardUpShadow->setEnabled(false);
  // The hand's order as it now lies is the round's, and its melds are scanned anew.
  if (round_ && round_->Arrange(qm::GinRound::kUser, CurrentUsercards())) {
    GroupNumber = round_->MarkUserMelds();
  } else {
    GroupNumber = qm::ArrangeUserCard(CurrentUsercards());
  }
  MeldTints();
  UserShowOptions();
}

void Gin_PlayUI::TakeHandOrder() {
  if (round_) round_->Arrange(qm::GinRound::kUser, CurrentUsercards());
}

// Neighbouring melds alternate between the two soft tints; loose cards stay white.
void Gin_PlayUI::MeldTints() {
  for (Gin_CardCell* view : UserCards) {
    if (!view->card_img) continue;
    const int group = view->_card->group_no;
    view->card_img->setColor(group >= 0 ? seqColor[group % 2] : qm::Color::White());
  }
}

void Gin_PlayUI::SetDeadWood() {
  GS& gs = *GS::Inst;
  // The panel grows back after a round cleared it (see ClearResult); at full size it stays.
  if (userDeadwood && userDeadwood->node().parent()) {
    Node& panel = *userDeadwood->node().parent();
    if (panel.localScale() != Vec2{1, 1}) Tween::Scale(panel, 1.f, 0.4f).Ease(Ease::OutExpo);
  }
  if (!round_) return;
  for (size_t k = 0; k < gs.roboDetails.size() && static_cast<int>(k) + 1 < round_->players(); ++k)
    gs.roboDetails[k]->playerDeadwood = round_->deadwood(static_cast<int>(k) + 1);
  userdeadwood = round_->deadwood(qm::GinRound::kUser);
  if (std::string discard = round_->declareDiscard(); !discard.empty()) _tmp_card = discard;
  if (!userDeadwood) return;
  std::string label = std::to_string(userdeadwood);
  if (gs._gameMode != GameMode::straight) label += "/" + std::to_string(targetDeadwood());
  userDeadwood->setText(label);
  if (knockHint) knockHint->setText(qm::KnockLimitHint(gs._gameMode, targetDeadwood()));
}

void Gin_PlayUI::PlayerKnockGin(const std::string& str) {
  const qm::GinAction declaration = UserDeclaration(str);
  if (!round_ || !round_->IsLegal(declaration)) return;
  ApplyToRound(declaration);
  LabelAnimate(str == "knock" ? 1 : 2, 0);
  SetInputEnabled(false);
  if (static_cast<int>(UserCards.size()) != DrawSlot()) {
    // Drawn and not yet discarded: the card the deadwood count left out goes to the pile.
    auto found = std::find_if(UserCards.begin(), UserCards.end(), [&](const Gin_CardCell* view) {
      return view->cardName() == declaration.card;
    });
    if (found != UserCards.end()) {
      Gin_CardCell* card = *found;
      card->ThrowCard();
      Tween::PunchScale(card->node(), Vec2{2, 2}, 0.7f);
    }
  }
  node().Invoke("RoundResult", 2.f, [this] { RoundResult(); });
}
