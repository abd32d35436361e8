// The coach at the Gin table: the hint panel, the review of the user's turns for the settlement,
// and the Expert robot's melds. The judgement is in gin/rules (GinCoach, GinExpert,
// GinTurnReview); this file shows it.
#include "core/state/GS.h"
#include "core/state/HintCount.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "gin/rules/GinCoach.h"
#include "gin/rules/GinTurnReview.h"
#include "gin/table/Gin_PlayUI.h"

namespace coach = qm::gin_bits;

void Gin_PlayUI::ShowCoachHint() {
  if (!hintPanel || !hintTxt) return;
  const bool usersTurn =
      round_ && userTurn() && round_->turn() == qm::GinRound::kUser &&
      (round_->phase() == qm::GinPhase::Draw || round_->phase() == qm::GinPhase::Discard);
  if (usersTurn) {
    const coach::GinTurnView view = sight_.ViewOfTurn(*round_);
    hintTxt->setText(coach::AdviceText(coach::Advise(view), view));
    hintcount::Add();
  } else {
    hintTxt->setText("The coach answers on your turn.");
  }
  hintPanel->SetActive(true);
}

void Gin_PlayUI::HideCoachHint() {
  if (hintPanel) hintPanel->SetActive(false);
}

std::string Gin_PlayUI::BestPlayReview() const {
  constexpr size_t kShown = 3;  // the settlement has room for three
  return coach::ReviewText(coach::ReviewTurns(sight_.userTurns()), kShown);
}

void Gin_PlayUI::MarkExpertHands() {
  if (!round_ || GS::Inst->ginRobot != GinRobot::Expert) return;
  for (int robot = 1; robot < round_->players(); ++robot) coach::MarkBestPlan(round_->hand(robot));
}
