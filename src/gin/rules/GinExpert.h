#pragma once

#include "gin/rules/GinCoach.h"
#include "gin/rules/Gin_RobotMove.h"

// The "Expert" robot: it decides from a GinTurnView alone (its hand, the open card, the cards it
// saw discarded and taken), melds at best, and looks one draw ahead. It uses no randomness, so
// the same view always gives the same choice.
namespace qm::gin_bits {

// Takes the open card when the hand it then keeps beats what a draw from the unseen cards can be
// expected to give; otherwise draws (passes during the open-card phase).
RobotPick ExpertPick(const GinTurnView& view);

// The discard of a hand holding its drawn card: among the discards within a few points of the
// lowest deadwood, the one that weighs the deadwood kept, the deadwood to expect after the next
// draw and how much the next seat could use the card.
int ExpertDiscard(const GinTurnView& view);

// After the discard (view.hand back at its size): gin at 0, a knock when KnockIsWise.
GinDeclaration ExpertDeclaration(const GinTurnView& view);

// How many melds the card could still complete for the next seat, weighted up by cards of those
// melds it took and down by cards of them it threw away.
double DiscardDanger(int bit, const GinTurnView& view);

}  // namespace qm::gin_bits
