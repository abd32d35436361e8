/*
 * Holds the table's rules as pure functions of their arguments: knock limits, turn and seat order,
 * the deal and the user's buttons.
 */
#include "gin/rules/GinTable.h"

namespace qm {

int KnockLimit(GameMode mode, const CARD& firstOpenCard) {
  switch (mode) {
    case GameMode::straight:
      return 0;
    case GameMode::oklahoma:
      return firstOpenCard.deadwoodValue();
    case GameMode::ginrummy:
    case GameMode::hazari:
      break;
  }
  return 10;
}

std::string KnockLimitHint(GameMode mode, int knockLimit) {
  if (mode == GameMode::straight) return "gin only";
  return "knock at " + std::to_string(knockLimit);
}

bool IsDoubledRound(GameMode mode, const CARD& firstOpenCard) {
  return mode == GameMode::oklahoma && firstOpenCard.card_type == CardType::K;
}

int HandSize(int totalPlayer) {
  return totalPlayer == 3 ? 7 : 10;
}

int NextPlayer(int player, int totalPlayer) {
  return player + 1 < totalPlayer ? player + 1 : 0;
}

int SeatOfPlayer(int player, int totalPlayer) {
  // Only player 1 of a two-player table moves, to seat 2; PlayerAtSeat is the inverse.
  return totalPlayer == 2 && player == 1 ? 2 : player;
}

int PlayerAtSeat(int seat, int totalPlayer) {
  return totalPlayer == 2 && seat == 2 ? 1 : seat;
}

int DealtCardOwner(int first, int dealt, int totalPlayer) {
  // With three players and first 1, cards 0, 1, 2 and 3 go to players 1, 2, 0 and 1.
  return (first + dealt) % totalPlayer;
}

bool OpenCardPhaseExpires(int turnsBegun, int player, int firstTurn) {
  // The count keeps the first player's opening turn, with 0 turns begun, from ending the phase.
  // Whether the open card was taken is not tested here.
  return turnsBegun > 1 && player == firstTurn;
}

GinTableButtons UserShowOptions(bool userTurn, bool cardTaken, int userDeadwood,
                                int targetDeadwood) {
  GinTableButtons buttons;
  if (!userTurn) {
    buttons.hidePass = true;
    buttons.hideHints = true;
    return buttons;
  }
  buttons.gin = userDeadwood == 0;
  // In straight the limit is 0, which gin already covers, so knock stays off.
  buttons.knock = !buttons.gin && userDeadwood <= targetDeadwood;
  buttons.hidePass = buttons.gin || buttons.knock;
  buttons.hideHints = cardTaken;
  return buttons;
}

}  // namespace qm
