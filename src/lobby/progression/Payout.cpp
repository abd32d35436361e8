#include "lobby/progression/Payout.h"

#include "core/state/GS.h"
#include "core/state/StoredLimits.h"

void CreditChips(int64_t amount) {
  if (!GS::Inst) return;
  GS& gs = *GS::Inst;
  gs.myProfile.userChip = limits::AddChips(gs.myProfile.userChip, amount);
  gs.CommitMoneyEvent();
}
