/*
 * Settles the chips and the result counter at the end of a match, from the point of view of seat
 * 0, the user. SettleMatch checks its arguments before it works out the payout and only returns
 * the figures; nothing is credited here.
 */
#include "gin/rules/GinMatch.h"

#include <stdexcept>

namespace qm {
namespace {

GinCounter CounterFor(GameMode mode, bool won) {
  switch (mode) {
    case GameMode::straight:
      return won ? GinCounter::straightWin : GinCounter::straightLoss;
    case GameMode::oklahoma:
      return won ? GinCounter::oklahamaWin : GinCounter::oklahamaLoss;
    case GameMode::ginrummy:
      break;
    case GameMode::hazari:
      throw std::invalid_argument("hazari has no Gin match");
  }
  // Plain Gin Rummy leaves the switch and is counted here.
  return won ? GinCounter::ginWin : GinCounter::ginLoss;
}

}  // namespace

MatchPayout SettleMatch(int64_t boot, int totalPlayer, int winnerPlayer, GameMode mode) {
  if (boot < 0) throw std::invalid_argument("boot cannot be negative");
  if (winnerPlayer < 0 || winnerPlayer >= totalPlayer) {
    throw std::invalid_argument("winner is not a player of the table");
  }
  MatchPayout payout;
  payout.pot = boot * totalPlayer;
  payout.paidPlayer = winnerPlayer;
  payout.userWon = winnerPlayer == 0;
  payout.headline = payout.userWon ? "YOU WON" : "YOU LOST";
  payout.chipSign = payout.userWon ? "+ " : "- ";
  // With a boot of 100 and three seats, the pot is 300: a win reads "+ " and 300, a loss "- " and
  // 100, although paidPlayer still receives the full pot.
  payout.chipAmount = payout.userWon ? payout.pot : boot;
  payout.counter = CounterFor(mode, payout.userWon);
  return payout;
}

bool CanPlayAgain(int64_t userChip, int64_t boot) {
  return userChip > boot;
}

}  // namespace qm
