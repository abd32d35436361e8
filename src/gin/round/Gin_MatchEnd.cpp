// The match-end step of the settlement screen: the result screen, quests, payout, statistics.
#include "core/state/ChipLedger.h"
#include "core/state/GS.h"
#include "engine/scene/Node.h"
#include "engine/template/Template.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gin/round/Gin_RoundCell.h"
#include "gin/round/Gin_RoundUI.h"
#include "gin/round/Gin_WinUI.h"
#include "gin/rules/GinMatch.h"
#include "gin/table/GinTableHooks.h"

namespace {

// Returns a pointer to a PlayerDetail member, so the ledger can be told which statistic to count.
PlayCounter CounterOf(qm::GinCounter counter) {
  switch (counter) {
    case qm::GinCounter::straightWin:
      return &PlayerDetail::straightWin;
    case qm::GinCounter::ginWin:
      return &PlayerDetail::ginWin;
    case qm::GinCounter::oklahamaWin:
      return &PlayerDetail::oklahamaWin;
    case qm::GinCounter::straightLoss:
      return &PlayerDetail::straightLoss;
    case qm::GinCounter::ginLoss:
      return &PlayerDetail::ginLoss;
    // Leaves the switch for the final return, which also gives every path a value.
    case qm::GinCounter::oklahamaLoss:
      break;
  }
  return &PlayerDetail::oklahamaLoss;
}

// A row's index is its player's seat. A winner not among the rows yields 0, the number
// GinRoundTable uses for the user.
int WinnerPlayer(const std::vector<Gin_RoundCell*>& rows, const Gin_RoundCell* winner) {
  for (size_t seat = 0; seat < rows.size(); ++seat) {
    if (rows[seat] == winner) return static_cast<int>(seat);
  }
  return 0;
}

}  // namespace

// Settles the match once the winning row is in _targetCell. The payout is kept in payout_ because
// ShowResult reads it later, so this must run first.
void Gin_RoundUI::MatchEnd() {
  GS& gs = *GS::Inst;
  payout_ = qm::SettleMatch(gs.boot_amount, gs.totalPlayer, WinnerPlayer(tmpList, _targetCell),
                            gs._gameMode);
  const qm::MatchPayout& payout = payout_;
  if (payout.userWon) {
    GinTableHooks::UpdateQuest(QuestType::WonGame, 1, gs._gameMode);
    GinTableHooks::UpdateQuest(QuestType::WonGameChips, gs.boot_amount, GameMode::ginrummy);
  }

  // One event carries the statistic, the end of the game and the payment, so they are recorded
  // together.
  MoneyEvent paid = MoneyEvent(MoneyKind::Payout).Count(CounterOf(payout.counter)).ClosesGame();
  if (payout.userWon)
    paid.User(payout.pot);
  else
    paid.Robot(_targetCell->_info->_detail, payout.pot);
  // The payee has to be set before this call: the user, or else the robot behind the winning row.
  ChipLedger::Record(gs, paid);
  // Clears the robots' deadwood and points, so the finished match's scores do not carry over.
  for (const SeatPtr& seat : gs.roboDetails) {
    seat->playerDeadwood = 0;
    seat->playertotalPoint = 0;
  }
}

void Gin_RoundUI::ShowResult() {
  // Once built, the result screen is only shown again, so its texts stay those of the first call.
  if (result_) {
    result_->SetActive(true);
    return;
  }
  GS& gs = *GS::Inst;
  result_ = &qm::Instantiate(gs.winPrefeb, node());
  auto& win = *result_->GetComponent<Gin_WinUI>();
  win.wonText->setText(payout_.headline);
  win._chipAmount->setText(payout_.chipSign + GS::FormatNumber(payout_.chipAmount));
  win.winProfile->setPicture(gs.profilePic);
  // The result steps aside and this settlement waits on its Continue again.
  win.showLastRound = [this] {
    // Hides the screen instead of destroying it, which keeps result_ valid for the next
    // ShowResult.
    result_->SetActive(false);
    continueObj->SetActive(true);
  };
}
