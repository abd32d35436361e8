// The robot's turn at the Gin table: pass, draw or take, discard, and the knock or gin decision.
// The round chooses the robot's actions; this file carries their timing and the views.
#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "engine/core/Random.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "gin/rules/GinRoundSight.h"
#include "gin/rules/GinTable.h"
#include "gin/table/Gin_PlayUI.h"
#include "gin/table/TablePace.h"
#include "gin/views/Gin_CardCell.h"
#include "platform/Log.h"

using qm::Ease;
using qm::Node;
namespace Tween = qm::Tween;

namespace {

// The pause is random within the range but still follows the chosen game speed, because it goes
// through TableWait: 0.8 to 1.2 seconds at a pace of 0.5 lasts 0.4 to 0.6.
qm::SequenceAwaiter WaitBetween(float low, float high) {
  return gin::TableWait(qm::Random::Range(low, high));
}

int RollD10() {
  return qm::Random::Range(0, 10);
}

}  // namespace

// Asked anew for each decision of a turn (take, discard, declare). The choice is made from round_
// as it stands, so the previous action must be applied before the next call.
qm::GinAction Gin_PlayUI::ChooseRobotAction() {
  if (GS::Inst->ginRobot == GinRobot::Expert) return qm::gin_bits::ExpertAction(*round_, sight_);
  return round_->ChooseRobotAction(GS::Inst->myProfile.totalPlay(), RollD10);
}

qm::Sequence Gin_PlayUI::RobotTakeCard(int index) {
  GS& gs = *GS::Inst;
  const qm::GinAction pick = ChooseRobotAction();
  // Everything but taking the open card counts as a draw here, a pass included; the pass branch
  // returns before the flag chooses a view.
  const bool draw = pick.kind != qm::GinActionKind::TakeOpenCard;
  qm::Log::Info("Robot Take " + std::to_string(index) +
                " ==== Dekc Card :" + (draw ? "True" : "False"));
  if (pick.kind == qm::GinActionKind::Pass) {
    ApplyToRound(pick);
    LabelAnimate(0, index);
    co_await WaitBetween(1.5f, 2.f);
    NextTurn();
    co_return;
  }
  co_await WaitBetween(0.8f, 1.2f);

  Gin_CardCell* view = nullptr;
  if (draw) {
    view = &MakeCardView(*TempCardParent, ApplyToRound(pick), false, StockPosition());
    RefreshStockLabel();
  } else {
    if (!OpenCard) co_return;
    view = OpenCard;
    OpenCard = nullptr;  // the top of the pile is now in the robot's hand
    ApplyToRound(pick);
    view->node().SetParent(*TempCardParent, true);
    view->node().setWorldPosition(DiscardPosition());
    Tween::RotateLocal(view->node(), 0, 0.4f);
  }
  view->SetGestures(false);
  view->SetButton(false);
  Node& flying = view->node();
  Tween::MoveWorld(flying, backCardRef[index]->worldPosition(), 0.7f);
  Tween::Scale(flying, 0.5f, 0.7f).Ease(Ease::OutExpo);
  // The delay outlasts the 0.7 second tweens, so the card arrives before its view goes. The
  // discard that follows gets a new view of its own.
  flying.Invoke("Destroy", 0.8f, [&flying] { flying.Destroy(); });
  gs.PlaySFX(kSfxCard);
  co_await RobotThrowCard(index);
}

qm::Sequence Gin_PlayUI::RobotThrowCard(int index) {
  GS& gs = *GS::Inst;
  // Read before the discard and declaration are applied, so that the deadwood check below asks
  // about the player who is discarding.
  const int player = round_->turn();
  const qm::GinAction discard = ChooseRobotAction();
  co_await gin::TableWait(1.f);

  Gin_CardCell& view = MakeCardView(*TempCardParent, ApplyToRound(discard), true,
                                    backCardRef[index]->worldPosition());
  OpenCard = &view;
  view.SetGestures(false);
  LandOnPile(view, 0.8f);
  SetDeadWood();
  gs.PlaySFX(kSfxCard);

  // A discard alone does not end the turn, so a pass is applied when nothing is declared. With a
  // target of 10, a count of 14 passes unasked, while 7 asks for an action, which may still be a
  // pass.
  qm::GinAction declaration{qm::GinActionKind::Pass, ""};
  if (round_->deadwood(player) <= targetDeadwood()) {
    co_await gin::TableWait(1.f);
    declaration = ChooseRobotAction();
  }
  ApplyToRound(declaration);
  if (declaration.kind != qm::GinActionKind::Pass) {
    LabelAnimate(declaration.kind == qm::GinActionKind::Gin ? 2 : 1, index);
    declareIndex = index;
    co_await WaitBetween(3.f, 4.f);
    // A declaration leaves here without NextTurn; DeclareROBOT takes over from this point.
    DeclareROBOT(index);
    co_return;
  }
  co_await WaitBetween(0.8f, 1.2f);
  NextTurn();
}
