#pragma once

#include <string>

#include "core/cards/Card.h"
#include "core/state/GameEnums.h"

namespace qm {

// Knock limit, the highest deadwood that still allows a knock, set by the round's first open
// card: none in straight (only gin ends a round), 10 in ginrummy, the open card's deadwood value
// in oklahoma (hazari, no Gin mode, gets the ginrummy limit).
int KnockLimit(GameMode mode, const CARD& firstOpenCard);

// What the second number of the deadwood label means: "knock at 10", or "gin only" in straight.
std::string KnockLimitHint(GameMode mode, int knockLimit);

// An oklahoma round whose first open card is a spade counts double.
bool IsDoubledRound(GameMode mode, const CARD& firstOpenCard);

// Player numbers: 0 is the user, 1 and 2 the robots.
// Cards dealt to each player: 10 at two players, 7 at three; the drawn card goes to that slot.
int HandSize(int totalPlayer);
int NextPlayer(int player, int totalPlayer);
// With two players the robot sits at seat 2 and seat 1 stays empty.
int SeatOfPlayer(int player, int totalPlayer);
int PlayerAtSeat(int seat, int totalPlayer);
// Who receives the dealt-th card (from 0) when the deal starts with player first.
int DealtCardOwner(int first, int dealt, int totalPlayer);

// The open-card phase ends when the turn returns to the first player with nobody having taken
// the open card; that player must draw from the stock. turnsBegun: turns begun earlier in the
// round.
bool OpenCardPhaseExpires(int turnsBegun, int player, int firstTurn);

// Which table buttons the user sees. hidePass and hideHints only ever hide; otherwise the pass
// button and the hints keep what the turn start gave them.
struct GinTableButtons {
  bool knock = false;
  bool gin = false;
  bool hidePass = false;
  bool hideHints = false;
};

// Knock shows within the knock limit, gin at deadwood 0; gin replaces knock and pass, knock
// replaces pass. Off the user's turn everything hides.
GinTableButtons UserShowOptions(bool userTurn, bool cardTaken, int userDeadwood,
                                int targetDeadwood);

}  // namespace qm
