#pragma once

#include <cstdint>
#include <string>

#include "core/state/GameEnums.h"

namespace qm {

// The user's per-variant result counters, named as the profile's fields.
enum class GinCounter { straightWin, ginWin, oklahamaWin, straightLoss, ginLoss, oklahamaLoss };

// What the end of a match settles. Every seat paid the boot once, so the winner takes
// boot x seats; in a three-seat match the losing robot gets nothing back.
struct MatchPayout {
  int64_t pot = 0;
  int paidPlayer = 0;  // player number credited with the pot
  bool userWon = false;
  std::string headline;                     // "YOU WON" or "YOU LOST"
  std::string chipSign;                     // "+ " before the pot, "- " before the boot
  int64_t chipAmount = 0;                   // the pot for a win, the boot for a loss
  GinCounter counter = GinCounter::ginWin;  // the user's counter that grows by 1
};

// Throws std::invalid_argument for a winner outside the table, a negative boot or hazari.
MatchPayout SettleMatch(int64_t boot, int totalPlayer, int winnerPlayer, GameMode mode);

// "play" starts another match only when the chips exceed the boot.
bool CanPlayAgain(int64_t userChip, int64_t boot);

}  // namespace qm
