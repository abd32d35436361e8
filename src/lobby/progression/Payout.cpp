/*
 * Adds the amount through limits::AddChips, commits, and returns the balance after minus before,
 * or 0 without GS.
 */
#include "lobby/progression/Payout.h"

#include "core/state/GS.h"
#include "core/state/StoredLimits.h"

int64_t CreditChips(int64_t amount) {
  if (!GS::Inst) return 0;
  GS& gs = *GS::Inst;
  const int64_t before = gs.myProfile.userChip;
  gs.myProfile.userChip = limits::AddChips(before, amount);
  gs.CommitMoneyEvent();
  return gs.myProfile.userChip - before;
}
