// The match-end step of the settlement screen: the result screen, quests, payout, statistics.
#include "core/state/BalanceHistory.h"
#include "core/state/GS.h"
#include "core/state/StoredLimits.h"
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

int32_t& CounterOf(PlayerDetail& profile, qm::GinCounter counter) {
  switch (counter) {
    case qm::GinCounter::straightWin:
      return profile.straightWin;
    case qm::GinCounter::ginWin:
      return profile.ginWin;
    case qm::GinCounter::oklahamaWin:
      return profile.oklahamaWin;
    case qm::GinCounter::straightLoss:
      return profile.straightLoss;
    case qm::GinCounter::ginLoss:
      return profile.ginLoss;
    case qm::GinCounter::oklahamaLoss:
      break;
  }
  return profile.oklahamaLoss;
}

int WinnerPlayer(const std::vector<Gin_RoundCell*>& rows, const Gin_RoundCell* winner) {
  for (size_t seat = 0; seat < rows.size(); ++seat) {
    if (rows[seat] == winner) return static_cast<int>(seat);
  }
  return 0;
}

}  // namespace

void Gin_RoundUI::MatchEnd() {
  GS& gs = *GS::Inst;
  auto& win = *qm::Instantiate(gs.winPrefeb, node()).GetComponent<Gin_WinUI>();
  const qm::MatchPayout payout = qm::SettleMatch(gs.boot_amount, gs.totalPlayer,
                                                 WinnerPlayer(tmpList, _targetCell), gs._gameMode);
  win.wonText->setText(payout.headline);
  win._chipAmount->setText(payout.chipSign + GS::FormatNumber(payout.chipAmount));
  if (payout.userWon) {
    GinTableHooks::UpdateQuest(QuestType::WonGame, 1, gs._gameMode);
    GinTableHooks::UpdateQuest(QuestType::WonGameChips, gs.boot_amount, GameMode::ginrummy);
  }
  win.winProfile->setPicture(gs.profilePic);

  int64_t& winnerChips = payout.userWon ? gs.myProfile.userChip : _targetCell->_info->_detail->chip;
  winnerChips = limits::AddChips(winnerChips, payout.pot);
  int32_t& counter = CounterOf(gs.myProfile, payout.counter);
  counter = limits::Bump(counter);
  balancehistory::Add(gs.myProfile.userChip);
  gs.CommitMoneyEvent();
  for (const SeatPtr& seat : gs.roboDetails) {
    seat->playerDeadwood = 0;
    seat->playertotalPoint = 0;
  }
}
