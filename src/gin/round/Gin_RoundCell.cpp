/*
 * Fills one seat's row and plays its count. The hand is turned into slots, a card cell is made for
 * each slot, and the unmatched cards then add their points to the row's own sum. SetCards starts
 * this as a sequence, which ends by raising the table's finished-row count; the settlement screen
 * holds back its scoring until that count covers its rows.
 */
#include "gin/round/Gin_RoundCell.h"

#include "core/state/GS.h"
#include "engine/scene/Node.h"
#include "engine/template/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"
#include "gin/round/GinRoundTable.h"
#include "gin/round/Gin_RoundCardCell.h"
#include "gin/round/RoundRowLayout.h"
#include "gin/table/TablePace.h"
#include "shared/NodeRefs.h"

namespace {

constexpr float kBeforeLayout = 0.2f;
constexpr float kBeforeCounting = 0.5f;
constexpr float kAfterCounting = 0.5f;
constexpr float kBoxGrowSeconds = 0.4f;

std::string CardCellTemplate() {
  return GS::Inst ? GS::Inst->roundcardPrefeb : "Gin_RoundCardCell";
}

}  // namespace

void Gin_RoundCell::OnCreated() {
  using qm::refs::Require;
  using qm::refs::RequireNode;
  playerName = &Require<qm::Text>(node(), "playerName");
  playerDeadwood = &Require<qm::Text>(node(), "playerDeadwood");
  totalPoint = &Require<qm::Text>(node(), "totalPoint");
  working = &Require<qm::Text>(node(), "working");
  playerPic = &Require<qm::Image>(node(), "playerPic");
  cardsParent = &RequireNode(node(), "cardsParent");
  _deadwoodRef = &RequireNode(node(), "_deadwoodRef");
  youTag = &RequireNode(node(), "youTag");
  knockTag = &RequireNode(node(), "knockTag");
  ginTag = &RequireNode(node(), "ginTag");
  deadwoodRefBg = &Require<qm::OpacityGroup>(node(), "deadwoodRefBg");
  _deadwoodRef->setLocalScale(kDeadwoodBoxRestScale);
}

void Gin_RoundCell::SetPlayerDetail() {
  playerName->setText(_info->_detail->username);
  playerPic->setPicture(_info->playerProPic);
  totalPoint->setText(std::to_string(_info->playertotalPoint));
  SetCards(_info->player_cards);
}

void Gin_RoundCell::SetCards(const CardList& cards) {
  node().StartSequence(ShowCardAndDeadwoodPoints(cards));
}

// The hand is taken by value because the sequence outlives the call that starts it; a reference to
// a temporary list would dangle after the first wait.
qm::Sequence Gin_RoundCell::ShowCardAndDeadwoodPoints(CardList cards) {
  const std::vector<qm::RoundCardSlot> slots = qm::RoundRowSlots(cards);
  co_await gin::TableWait(kBeforeLayout);
  for (const qm::RoundCardSlot& slot : slots) {
    if (slot.badge) addDummy = true;
    qm::Node& cellNode = qm::Instantiate(CardCellTemplate(), *cardsParent);
    auto* cell = cellNode.GetComponent<Gin_RoundCardCell>();
    const qm::Color tint =
        table && slot.tint >= 0 ? table->seqColor(slot.tint) : qm::Color::White();
    cell->Show(slot, tint);
    // A spacer keeps a quarter of the cell's width, so a cell 80 wide leaves a gap of 20.
    if (slot.spacer()) cellNode.setSize({cellNode.size().x * 0.25f, cellNode.size().y});
    cellNode.setLocalScale(1);
    _Cards.push_back(cell);
  }
  co_await gin::TableWait(kBeforeCounting);
  for (Gin_RoundCardCell* cell : _Cards) {
    // Slots set a badge only together with a card, which the read of _card below relies on.
    if (!cell->badgeShown()) continue;
    cell->MoveTarget(_deadwoodRef->worldPosition(), 0);
    node().StartSequence(CollectCardsDeadwood(cell->_card->deadwoodValue(), 0));
  }
  co_await gin::TableWait(kAfterCounting);
  if (table) table->setResultCount(table->resultCount() + 1);
  first = false;
}

qm::Sequence Gin_RoundCell::CollectCardsDeadwood(int64_t amount, float time) {
  // Here first means that the box has begun to grow, so later cards don't start the tween again.
  if (!first) {
    first = true;
    qm::Tween::Scale(*_deadwoodRef, 1.f, kBoxGrowSeconds).UseRealTime();
  }
  // The sum grows before the wait and the text is written from it afterwards, so overlapping
  // counts still end on the full figure: 10, 5 and 3 show 18.
  deadwood += amount;
  if (time > 0) {
    co_await gin::TableWait(time);
  } else {
    co_await qm::NextFrame();
  }
  playerDeadwood->setText(GS::FormatNumber(deadwood));
}

void Gin_RoundCell::TargetReach(qm::Node& object) {
  object.Destroy();
}
