// The robot's turn at the Gin table: pass, draw or take, discard, and the knock or gin decision.
// The judgement itself is Gin_RobotMove's; this file carries the timing and the views.
#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "gin/rules/GinTable.h"
#include "gin/table/Gin_PlayUI.h"
#include "gin/table/TablePace.h"
#include "gin/views/Gin_CardCell.h"
#include "platform/Log.h"

using qm::Ease;
using qm::Node;
namespace Tween = qm::Tween;

namespace {

qm::SequenceAwaiter WaitBetween(float low, float high) {
  return gin::TableWait(qm::Random::Range(low, high));
}

TablePlayerInfo& RobotOf(int player) {
  return *GS::Inst->roboDetails.at(player - 1);
}

}  // namespace

qm::Sequence Gin_PlayUI::RobotTakeCard(int index) {
  GS& gs = *GS::Inst;
  const int player = gs.turnNumber;
  TablePlayerInfo& robot = RobotOf(player);
  if (COUNT > 1 && player == firstTurn) isTurnReveal = true;
  const bool draw = !OpenCard || _ginRoboMove.RobotChooseCard(robot.player_cards, OpenCard->_card);
  qm::Log::Info("Robot Take " + std::to_string(index) +
                " ==== Dekc Card :" + (draw ? "True" : "False"));
  if (qm::RobotTurnPick(draw, !isTurnReveal) == qm::RobotPick::Pass) {
    // The choice was weighed with the open card in the hand; its meld marks must not outlive it.
    _ginRoboMove.MakeAllPossible(robot.player_cards);
    LabelAnimate(0, index);
    gs.turnNumber = qm::NextPlayer(player, gs.totalPlayer);
    co_await WaitBetween(1.5f, 2.f);
    NextTurn();
    co_return;
  }
  isTurnReveal = true;
  co_await WaitBetween(0.8f, 1.2f);

  Gin_CardCell* view = nullptr;
  if (draw) {
    if (gs.totalCards.empty()) co_return;
    CardPtr card = gs.totalCards.back();
    gs.totalCards.pop_back();
    view = &MakeCardView(*TempCardParent, card, false, StockPosition());
    RefreshStockLabel();
  } else {
    if (!OpenCard) co_return;
    view = OpenCard;
    OpenCard = nullptr;  // the top of the pile is now in the robot's hand
    view->node().SetParent(*TempCardParent, true);
    view->node().setWorldPosition(DiscardPosition());
    Tween::RotateLocal(view->node(), 0, 0.4f);
  }
  view->SetGestures(false);
  view->SetButton(false);
  Node& flying = view->node();
  Tween::MoveWorld(flying, backCardRef[index]->worldPosition(), 0.7f);
  Tween::Scale(flying, 0.5f, 0.7f).Ease(Ease::OutExpo);
  robot.player_cards.push_back(view->_card);
  _ginRoboMove.MakeAllPossible(robot.player_cards);
  flying.Invoke("Destroy", 0.8f, [&flying] { flying.Destroy(); });
  gs.PlaySFX(kSfxCard);
  co_await RobotThrowCard(index);
}

qm::Sequence Gin_PlayUI::RobotThrowCard(int index) {
  GS& gs = *GS::Inst;
  const int player = gs.turnNumber;
  TablePlayerInfo& robot = RobotOf(player);
  CardPtr chosen = _ginRoboMove.backCard();
  if (!chosen) co_return;
  auto discard = std::make_shared<CARD>();
  discard->card_sprite = chosen->card_sprite;
  discard->card_name = chosen->card_name;
  discard->card_type = chosen->card_type;
  discard->card_value = chosen->card_value;
  co_await gin::TableWait(1.f);

  Gin_CardCell& view =
      MakeCardView(*TempCardParent, discard, true, backCardRef[index]->worldPosition());
  OpenCard = &view;
  std::erase_if(robot.player_cards,
                [&](const CardPtr& card) { return card->card_name == discard->card_name; });
  view.SetGestures(false);
  LandOnPile(view, 0.8f);
  SetDeadWood();
  gs.PlaySFX(kSfxCard);

  if (robot.playerDeadwood <= targetDeadwood) {
    co_await gin::TableWait(1.f);
    const qm::GinDeclaration declaration =
        qm::DecideRobotDeclaration({robot.playerDeadwood, targetDeadwood, gs.myProfile.totalPlay(),
                                    static_cast<int>(gs.totalCards.size())},
                                   [] { return qm::Random::Range(0, 10); });
    if (declaration != qm::GinDeclaration::None) {
      LabelAnimate(declaration == qm::GinDeclaration::Gin ? 2 : 1, index);
      declareIndex = index;
      co_await WaitBetween(3.f, 4.f);
      DeclareROBOT(index);
      co_return;
    }
  }
  gs.turnNumber = qm::NextPlayer(player, gs.totalPlayer);
  co_await WaitBetween(0.8f, 1.2f);
  NextTurn();
}
