// The user's hand layout, the end of each hand and round, and what the driver sees.
#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/state/GS.h"
#include "core/state/HintCount.h"
#include "engine/driver/StateFields.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Props.h"
#include "engine/ui/Text.h"
#include "hazari/rules/HazariCoach.h"
#include "hazari/rules/HazariLog.h"
#include "hazari/rules/HazariRules.h"
#include "hazari/score/Hazari_SoloScoreUI.h"
#include "hazari/score/Hazari_WinUI.h"
#include "hazari/table/Hazari_PlayUI.h"
#include "hazari/views/Hazari_CardCell.h"
#include "hazari/views/Hazari_Player.h"

using qm::Ease;
using qm::Node;
namespace Tween = qm::Tween;
using qm::Vec2;

namespace {

// Extra space between two playing groups, added on top of the normal step from card to card in
// calculatedPosition.
constexpr float kGroupGap = 60;
constexpr const char* kLeaderTint = "FFFFAAFF";
constexpr float kLayoutSeconds = 0.2f;
// The finished hand stays readable for this long before its cards start to move; with kWonFlight
// the table clears about 2 seconds after the hand is decided.
constexpr float kWonDelay = 1.5f;
constexpr float kWonFlight = 0.5f;

// Where the hand's playing groups part: 3, 3, 3, 4 apart, fewer as the hand shrinks.
int GapsBefore(int index, int handSize) {
  // Counts the group gaps to the left of a card. In a hand of 13, index 7 is past 2 and 5 and gets
  // two gaps; in a hand of 4 no gap is shown. The limits 5, 8 and 11 are the sizes at which
  // HandGroups starts a second, third and fourth group, so the two must change together.
  int gaps = 0;
  for (int after : {2, 5, 8}) {
    const bool shown = (after == 2 && handSize >= 5) || (after == 5 && handSize >= 8) ||
                       (after == 8 && handSize >= 11);
    if (shown && index > after) ++gaps;
  }
  return gaps;
}

// A smaller hand starts further along the row. The result is not a plain index into userCardRef:
// calculatedPosition takes 0 as the left boundary and adds one to the others, so 4 leads to
// userCardRef[5].
int StartIndex(int handSize) {
  if (handSize >= 12) return 0;
  if (handSize >= 8) return 1;
  if (handSize >= 5) return 2;
  return 4;
}

// TableDeckCardList returns a reference, so the empty answer needs an object that outlives the
// call.
const std::vector<CardList> kNoGroups;

// The hand's playing groups as [first, last] indices: 3, 3, 3 and the rest.
std::vector<std::pair<int, int>> HandGroups(int handSize) {
  std::vector<std::pair<int, int>> groups;
  for (int first = 0; first < handSize; first += 3) {
    // Four or fewer cards left make one last group, so no single card is left over. With 10 cards
    // the groups are 0-2, 3-5 and 6-9; with 11 they are 0-2, 3-5, 6-8 and 9-10.
    const int last = handSize - first <= 4 ? handSize - 1 : first + 2;
    groups.emplace_back(first, last);
    // Without this stop a closing group of four would be followed by a false one: for 4 cards,
    // first would step to 3 and add the pair 3, 3. An empty hand never enters the loop and gives
    // no groups.
    if (last == handSize - 1) break;
  }
  return groups;
}

constexpr float kHandLabelDrop = 52;    // from the hand's middle line onto its cards' lower part
constexpr float kPlayedLabelDrop = 68;  // from a played group's middle to just below it

}  // namespace

// Cells without a card are skipped, so the result can be shorter than the cells and its indices
// need not match theirs.
CardList Hazari_PlayUI::GetCardsList(const std::vector<Hazari_CardCell*>& cards) {
  CardList list;
  for (const Hazari_CardCell* cell : cards)
    if (cell->_card) list.push_back(cell->_card);
  return list;
}

// Rebuilds UserCards from the children of UserCardParent, so the sibling order is the real order
// of the hand. Code that reorders cards must set sibling indices before calling this.
void Hazari_PlayUI::ClearReassign() {
  UserCards.clear();
  for (const auto& child : UserCardParent->children()) {
    // A destroyed node can still be listed among the children for a while; taking it in would
    // count a card that has already left the hand.
    if (child->destroyPending()) continue;
    if (auto* cell = child->GetComponent<Hazari_CardCell>()) UserCards.push_back(cell);
  }
}

// Slides every card to its place for the present hand size. UserCards must be up to date first,
// since both the start and the gaps depend on its length.
void Hazari_PlayUI::RearrangeUserCards() {
  const int startIndex = StartIndex(static_cast<int>(UserCards.size()));
  for (size_t i = 0; i < UserCards.size(); ++i) {
    Node& card = UserCards[i]->node();
    const qm::Vec2 at = calculatedPosition(static_cast<int>(i), false, startIndex);
    // ChosenLift is added to the target height here, so a new layout keeps the offset of the card
    // chosen with the arrows.
    Tween::MoveLocal(card, {at.x, at.y + ChosenLift(static_cast<int>(i))}, kLayoutSeconds);
    // Keeps the child order equal to UserCards, so that the next ClearReassign reads back the same
    // hand.
    card.SetSiblingIndex(static_cast<int>(i));
  }
  ShowHandKinds();
}

void Hazari_PlayUI::MakeKindLabels() {
  handKinds_.clear();
  // Four labels are enough for a hand of 13, which splits into 3, 3, 3 and 4. ShowHandKinds stops
  // at this count if a hand has more groups.
  for (int i = 0; i < 4; ++i)
    handKinds_.emplace_back(node(), "handKind" + std::to_string(i), Vec2{120, 26});
  for (int seat = 0; seat < kSeats; ++seat)
    playedKinds_[seat] = Hazari_KindLabel(node(), "playedKind" + std::to_string(seat), {170, 26});
}

void Hazari_PlayUI::ShowHandKinds() {
  // All labels are hidden first, so a hand that has shrunk, or an arrangement phase that has
  // ended, leaves no old label behind.
  for (Hazari_KindLabel& label : handKinds_) label.Hide();
  if (!isArrangingCards || !UserCardParent) return;
  const auto groups = HandGroups(static_cast<int>(UserCards.size()));
  const int startIndex = StartIndex(static_cast<int>(UserCards.size()));
  const Vec2 origin = UserCardParent->worldPosition();
  for (size_t g = 0; g < groups.size() && g < handKinds_.size(); ++g) {
    const auto [first, last] = groups[g];
    CardList cards;
    for (int i = first; i <= last; ++i) cards.push_back(UserCards[i]->_card);
    // Uses the places the cards are heading for, not where they are now, because
    // RearrangeUserCards has only just started their tweens. The label sits halfway between the
    // group's first and last card: places at 100 and 180 put it at 140, shifted by the parent's
    // world position.
    const Vec2 from = calculatedPosition(first, false, startIndex);
    const Vec2 to = calculatedPosition(last, false, startIndex);
    handKinds_[g].Show(HazariRules::HazariGroupLabel(HazariRules::GetSequenceType(cards)),
                       {origin.x + (from.x + to.x) / 2, origin.y + from.y + kHandLabelDrop});
  }
}

// Each seat's group on the table by its kind; the group leading the hand says so in words too.
void Hazari_PlayUI::ShowPlayedKinds() {
  // -1 matches no seat, so without a round no group is marked as leading.
  const int leader = round_ ? round_->leadingSeat() : -1;
  for (int seat = 0; seat < kSeats; ++seat) {
    const CardList& group = playedGroups_[seat];
    const auto& slots = AllUserDeckCard[seat];
    // A seat that has not played, or has no slot to hang the label on, loses its label rather than
    // keeping the one from an earlier hand.
    if (group.empty() || slots.empty() || !slots.front()->parent()) {
      playedKinds_[seat].Hide();
      continue;
    }
    std::string text = HazariRules::HazariGroupLabel(HazariRules::GetSequenceType(group));
    // The "leaderMark" state field finds the leader by the ending "Leads", so a change to this
    // wording must be made there too.
    if (seat == leader) text += " · Leads";
    const Vec2 at = slots.front()->parent()->worldPosition();
    playedKinds_[seat].Show(text, {at.x, at.y + kPlayedLabelDrop}, seat == leader);
  }
}

void Hazari_PlayUI::HidePlayedKinds() {
  // The groups are emptied as well as the labels hidden; otherwise the next ShowPlayedKinds would
  // bring the old hand's kinds back.
  for (CardList& group : playedGroups_) group.clear();
  for (Hazari_KindLabel& label : playedKinds_) label.Hide();
}

// Local position of a card in the hand; the dealing flag has no effect. x is the start place, plus
// the group gaps, plus index steps of one eighteenth of the boundary width. In a hand of 13 the
// last card lies 12 steps and three gaps (180) right of the left boundary. The hand size comes
// from UserCards, so a stale list shifts the whole row.
Vec2 Hazari_PlayUI::calculatedPosition(int index, bool, int startIndex) const {
  const Node* baseNode = startIndex < 1 ? boundaryRect[0] : userCardRef[startIndex + 1];
  const Vec2 base = baseNode->localPosition();
  const float step = (boundaryRect[1]->localPosition().x - boundaryRect[0]->localPosition().x) / 18;
  const int handSize = static_cast<int>(UserCards.size());
  return {base.x + kGroupGap * static_cast<float>(GapsBefore(index, handSize)) +
              static_cast<float>(index) * step,
          base.y};
}

float Hazari_PlayUI::HandSlotX(int slot) const {
  // Out-of-range slots fall back to the nearest end: with 13 slots, -2 gives slot 0 and 20 gives
  // slot 12. userCardRef must not be empty, as the upper limit would then be below the lower one.
  slot = std::clamp(slot, 0, static_cast<int>(userCardRef.size()) - 1);
  return userCardRef[slot]->worldPosition().x;
}

void Hazari_PlayUI::ReArrangeGroup() {
  // The list is read again first, so that the groups are worked out from the order the cards have
  // now. The rules work on the cards the list points to, so the temporary list can be dropped
  // afterwards.
  ClearReassign();
  HazariRules::ReArrangeGroup(GetCardsList(UserCards));
  RearrangeUserCards();
}

// Only starts the sort: the cards move later, in SortCard, which also turns input back on. The
// order is kept in sortOrder_ for as long as the routine may run.
void Hazari_PlayUI::StartSortCard() {
  CardList cards = GetCardsList(UserCards);
  sortOrder_ = _cardSorting.Sort(cards);
  sortRoutine_ = node().StartSequence(SortCard(sortOrder_));
}

// Lays the hand out as the coach's best split and names each group's kind.
void Hazari_PlayUI::ShowHint() {
  const HazariRules::HazariHint hint = HazariRules::BestArrangement(GetCardsList(UserCards));
  // With no split to show, SortCard will not run, so input has to be turned on again here. This
  // path is not counted as a used hint.
  if (hint.groups.empty()) return SetInputEnabled(true);
  hintcount::Add();
  // A sort still under way is stopped first, or its order would be laid over the hint's. Input
  // still comes back, because the new SortCard turns it on when it ends.
  if (sortRoutine_) node().StopSequence(sortRoutine_);
  sortOrder_ = hint.Order();
  HazariRules::ReArrangeGroup(sortOrder_);  // the cards carry the hint's groups and kinds
  sortRoutine_ = node().StartSequence(SortCard(sortOrder_));
  if (hintTxt) {
    hintTxt->setText("Best split: " + HazariRules::HintText(hint));
    hintTxt->node().SetActive(true);
  }
}

void Hazari_PlayUI::HideHint() {
  if (hintTxt) hintTxt->node().SetActive(false);
}

// Puts the views at their slots at once, without a tween, and gives them the sibling order that
// ClearReassign reads afterwards. Views are matched by card name, so names must be unique within
// the hand.
void Hazari_PlayUI::PlaceInOrder(const CardList& order) {
  for (size_t i = 0; i < order.size(); ++i) {
    auto found = std::find_if(UserCards.begin(), UserCards.end(), [&](Hazari_CardCell* cell) {
      return cell->cardName() == order[i]->card_name;
    });
    // A card of the order that is no longer in the hand is passed over; the others keep the index
    // they have in the order.
    if (found == UserCards.end()) continue;
    Node& card = (*found)->node();
    // Beyond the last slot only the sibling index is set; RearrangeUserCards then gives the card
    // its position.
    if (i < userCardRef.size()) card.setWorldPosition(userCardRef[i]->worldPosition());
    card.SetSiblingIndex(static_cast<int>(i));
  }
}

// The order is taken by value because the coroutine goes on after its caller has returned. The
// steps depend on each other: PlaceInOrder sets the sibling order, ClearReassign reads it into
// UserCards, and RearrangeUserCards lays that list out.
qm::Sequence Hazari_PlayUI::SortCard(CardList order) {
  HazariLog("SortCard >>>>>> ");
  co_await qm::WaitForSecondsRealtime(0.1f);
  PlaceInOrder(order);
  co_await qm::NextPhysicsStep();
  // Zero means that no sort is running, which is what ShowHint checks before it stops one.
  sortRoutine_ = 0;
  ClearReassign();
  RearrangeUserCards();
  SetInputEnabled(true);
}

void Hazari_PlayUI::CardTapAction(const std::string& name) {
  OnCardTapAction.Raise(name);
}

// ---- the groups on the table ----

const std::vector<CardList>& Hazari_PlayUI::TableDeckCardList() const {
  return round_ ? round_->TableDeckCardList() : kNoGroups;
}

void Hazari_PlayUI::SetHighCardShadow() {
  std::vector<std::string> names;
  // The names are in the order of the views, so mark i belongs to view i in the loop below.
  for (const Hazari_CardCell* cell : _TableDeckCardlist) names.push_back(cell->cardName());
  const auto marks = HazariRules::HighCardShadowMarks(TableDeckCardList(), names);
  // Without marks both the tints and the kind labels stay as they are.
  if (!marks) return;
  const qm::Color leader = GS::HexToColor(kLeaderTint);
  for (size_t i = 0; i < _TableDeckCardlist.size(); ++i)
    if (qm::Image* image = _TableDeckCardlist[i]->card_img)
      image->setColor((*marks)[i] ? leader : qm::Color::White());
  ShowPlayedKinds();
}

// ---- the end of a hand ----

void Hazari_PlayUI::PlayerHandWon() {
  // Settles the finished hand: score first, then the flight of the cards to the winner, whose end
  // leads to the next turn. It needs a round in play and at least one view on the table, since the
  // last card's tween is what calls ClearTableCards.
  GS& gs = *GS::Inst;
  std::vector<std::string> leading;
  // The leading cards' names are copied before ResolveHand, so the highlighting below does not
  // depend on what the round holds once the hand is settled.
  for (const auto& card : HazariRules::LeadingGroup(TableDeckCardList()))
    leading.push_back(card->card_name);
  const HazariRules::HandWon won = round_->ResolveHand();
  handsWon_.push_back(HazariRules::ResultOf(won));
  HazariLog(">>>>  PlayerHandWon >>   " + std::to_string(won.winner));

  // A copy, because the member list is emptied below while these views are still in flight.
  std::vector<Hazari_CardCell*> cards = _TableDeckCardlist;
  for (Hazari_CardCell* cell : cards) {
    const bool wins = std::find(leading.begin(), leading.end(), cell->cardName()) != leading.end();
    cell->HighLightCard(wins, !wins);
    if (wins) cell->node().SetAsLastSibling();
  }
  // Stored well before ClearTableCards calls NextTurn, so the winner's seat is already the current
  // turn by then.
  gs.turnNumber = won.winner;
  Hazari_Player* winner = playerData[won.winner];
  if (winner) winner->UpdateScore(won.points);
  _TableDeckCardlist.clear();

  // If the winning seat has no widget, the cards fly to this node instead, so the hand still ends.
  const Vec2 to = winner ? winner->node().worldPosition() : node().worldPosition();
  for (size_t i = 0; i < cards.size(); ++i) {
    Node& card = cards[i]->node();
    Tween::RotateLocal(card, 0, kWonFlight).Delay(kWonDelay).Ease(Ease::InExpo);
    Tween::Scale(card, 0.5f, kWonFlight).Delay(kWonDelay).Ease(Ease::InExpo);
    auto move = Tween::MoveWorld(card, to, kWonFlight).Delay(kWonDelay).Ease(Ease::InExpo);
    // The last card's arrival clears the table and starts the next hand, once.
    if (i + 1 == cards.size())
      move.OnComplete(node(), [this, cards]() mutable { ClearTableCards(cards); });
  }
}

// Works on the list held by the tween's callback, not on _TableDeckCardlist, which is already
// empty. NextTurn comes last, so the next hand starts with the old labels and played groups gone.
void Hazari_PlayUI::ClearTableCards(std::vector<Hazari_CardCell*>& cards) {
  for (Hazari_CardCell* cell : cards) cell->node().Destroy();
  cards.clear();
  HidePlayedKinds();
  NextTurn();
}

void Hazari_PlayUI::DeclareROBOT(int) {
  // Input stays off until ClearResult, one second later, turns it on again.
  SetInputEnabled(false);
  if (Hazari_SoloScoreUI::Inst) Hazari_SoloScoreUI::Inst->UpdateSoloScore(-1, true);
  node().Invoke("ClearResult", 1.f, [this] { ClearResult(); });
}

void Hazari_PlayUI::ClearResult() {
  // Both parents are emptied, since cards may lie in the hand or under the temporary parent.
  for (Node* parent : {UserCardParent, TempCardParent})
    for (const auto& child : parent->children()) child->Destroy();
  TurnIndication(-1);
  for (Hazari_CardCell* cell : UserCards) cell->node().Destroy();
  // The lists hold plain pointers to cells whose nodes have just been destroyed, so they are
  // emptied in the same step.
  UserCards.clear();
  _TableDeckCardlist.clear();
  HidePlayedKinds();
  if (deckObj) deckObj->SetActive(false);
  SetInputEnabled(true);
}

void Hazari_PlayUI::WinnerDeclare(const HazariRules::SeatScores& totalScoreList) {
  if (Hazari_WinUI::Inst) Hazari_WinUI::Inst->OpenWinUI(totalScoreList);
}

// ---- driver state ----

qm::Json Hazari_PlayUI::DescribeSeats() const {
  GS& gs = *GS::Inst;
  qm::Json seats = qm::Json::array();
  for (int seat = 0; seat < kSeats; ++seat) {
    const Hazari_Player* widget = playerData[seat];
    qm::Json entry = {{"name", widget ? widget->name() : ""},
                      {"coinsTxt", widget && widget->coinsTxt ? widget->coinsTxt->text : ""},
                      {"playerScore", widget ? widget->playerScore : 0},
                      {"pointsTxt", widget && widget->pointsTxt ? widget->pointsTxt->text : ""},
                      {"glow", widget && widget->glowing()}};
    // Seat 0 reads the user's profile, while robots are shifted by one: seat 2 is roboDetails[1].
    // A seat without a robot has no "chips" or "player_cards" entry at all, unlike the widget
    // fields, which fall back to empty values.
    if (seat == 0) {
      entry["chips"] = gs.myProfile.userChip;
    } else if (seat <= static_cast<int>(gs.roboDetails.size())) {
      entry["chips"] = gs.roboDetails[seat - 1]->_detail->chip;
      entry["player_cards"] = CardNames(gs.roboDetails[seat - 1]->player_cards);
    }
    seats.push_back(entry);
  }
  return seats;
}

qm::Json Hazari_PlayUI::DescribeTable() const {
  qm::Json groups = qm::Json::array();
  // Reports the groups as the round holds them, one inner array for each group; the
  // "_TableDeckCardlist" field reports the card views instead, so the two can differ while cards
  // are flying.
  for (const CardList& group : TableDeckCardList()) {
    qm::Json cards = qm::Json::array();
    for (const auto& card : group)
      cards.push_back(
          {{"name", card->card_name}, {"_deckindex", card->_deckindex}, {"isHigh", card->isHigh}});
    groups.push_back(cards);
  }
  return groups;
}

qm::Json Hazari_PlayUI::DescribeState() const {
  return StateFieldTable().Whole(*this);
}

const qm::StateFields<Hazari_PlayUI>& Hazari_PlayUI::StateFieldTable() {
  using T = const Hazari_PlayUI&;
  // Built once, on the first call, and shared. The readers capture nothing and get the table as an
  // argument, so the list stays valid when a scene is built anew.
  static const qm::StateFields<Hazari_PlayUI> fields{
      {"UserCards",
       [](T t) {
         qm::Json hand = qm::Json::array();
         for (const Hazari_CardCell* cell : t.UserCards) hand.push_back(cell->cardName());
         return hand;
       }},
      {"group_no",
       [](T t) {
         // One number for each view in hand order, with -1 for a view without a card, so the
         // entries line up with "UserCards".
         qm::Json groupNumbers = qm::Json::array();
         for (const Hazari_CardCell* cell : t.UserCards)
           groupNumbers.push_back(cell->_card ? cell->_card->group_no : -1);
         return groupNumbers;
       }},
      {"isDistributing", [](T t) { return qm::Json(t.isDistributing); }},
      {"isArrangingCards", [](T t) { return qm::Json(t.isArrangingCards); }},
      {"keyCard", [](T t) { return qm::Json(t.keyCard_); }},
      {"COUNT", [](T t) { return qm::Json(t.round() ? t.round()->COUNT() : 0); }},
      {"turnNumber", [](T) { return qm::Json(GS::Inst->turnNumber); }},
      {"roundNumber", [](T) { return qm::Json(GS::Inst->roundNumber); }},
      {"status",
       [](T t) {
         // The text counts only while its node is active; a hidden status would otherwise still
         // report its last words. The pot and the hint follow the same rule.
         return qm::Json(t.countdownTxt && t.countdownObj && t.countdownObj->activeSelf()
                             ? t.countdownTxt->text
                             : "");
       }},
      {"pot",
       [](T t) {
         return qm::Json(t.potAmount && t.potAmount->activeSelf() && t.potAmountTxt
                             ? t.potAmountTxt->text
                             : "");
       }},
      {"seats", [](T t) { return t.DescribeSeats(); }},
      {"TableDeckCardList", [](T t) { return t.DescribeTable(); }},
      {"_TableDeckCardlist",
       [](T t) {
         qm::Json tableViews = qm::Json::array();
         for (const Hazari_CardCell* cell : t._TableDeckCardlist)
           tableViews.push_back({{"name", cell->cardName()},
                                 {"tint", cell->card_img ? qm::HexOf(cell->card_img->tint) : ""}});
         return tableViews;
       }},
      {"leadingSeat", [](T t) { return qm::Json(t.round_ ? t.round_->leadingSeat() : -1); }},
      {"groupKinds",
       [](T t) {
         // Empty labels are left out, so the list has as many entries as there are named groups.
         qm::Json kinds = qm::Json::array();
         for (const Hazari_KindLabel& label : t.handKinds_)
           if (!label.shown().empty()) kinds.push_back(label.shown());
         return kinds;
       }},
      {"playedKinds",
       [](T t) {
         // Empty labels are kept here, so that the index is the seat number.
         qm::Json kinds = qm::Json::array();
         for (const Hazari_KindLabel& label : t.playedKinds_) kinds.push_back(label.shown());
         return kinds;
       }},
      {"leaderMark",
       [](T t) {
         for (int seat = 0; seat < kSeats; ++seat)
           if (t.playedKinds_[seat].shown().ends_with("Leads")) return qm::Json(seat);
         return qm::Json(-1);
       }},
      {"glow",
       [](T t) {
         // -1 when no seat glows; if several do, the highest seat number is reported.
         int glowing = -1;
         for (int seat = 0; seat < kSeats; ++seat)
           if (t.playerData[seat] && t.playerData[seat]->glowing()) glowing = seat;
         return qm::Json(glowing);
       }},
      {"buttons",
       [](T t) {
         return qm::Json{{"ready", t.btnReady && t.btnReady->activeSelf()},
                         {"sort", t.btnSort && t.btnSort->activeSelf()},
                         {"hint", t.btnHint && t.btnHint->activeSelf()}};
       }},
      {"hint",
       [](T t) {
         return qm::Json(t.hintTxt && t.hintTxt->node().activeSelf() ? t.hintTxt->text : "");
       }},
      {"inputEnabled", [](T t) { return qm::Json(t.inputEnabled()); }},
      {"boot_amount", [](T) { return qm::Json(GS::Inst->boot_amount); }},
      {"scoreboard",
       [](T) {
         // Gives null while the scoreboard is closed or does not exist, so that a reader can tell
         // this from an open but empty one. "result" does the same for the win screen.
         return Hazari_SoloScoreUI::Inst && Hazari_SoloScoreUI::Inst->shown()
                    ? Hazari_SoloScoreUI::Inst->DescribeState()
                    : qm::Json();
       }},
      {"result", [](T) {
         return Hazari_WinUI::Inst && Hazari_WinUI::Inst->shown()
                    ? Hazari_WinUI::Inst->DescribeState()
                    : qm::Json();
       }}};
  return fields;
}
