#pragma once

#include <vector>

#include "gin/rules/GinCoach.h"
#include "gin/rules/GinRound.h"
#include "gin/rules/GinTurnReview.h"

// What the seats of a GinRound have seen, kept beside the round as its actions are applied: the
// coach, the Expert robot and the review of the user's turns read the round through it, and
// through it only see what a player at the table sees.
namespace qm::gin_bits {

class GinRoundSight {
 public:
  // A new round: its first open card is up.
  void StartRound(const GinRound& round);
  // Call before the round applies `action` of the player on turn, then AfterApply with the card
  // that moved.
  void BeforeApply(const GinRound& round, const GinAction& action);
  void AfterApply(const GinRound& round, const GinAction& action, const CardPtr& moved);

  const GinSeenCards& seen() const { return seen_; }
  // What the player on turn sees now.
  GinTurnView ViewOfTurn(const GinRound& round) const;
  // The user's turns of this round so far, as the review judges them.
  const std::vector<GinTurnRecord>& userTurns() const { return userTurns_; }

 private:
  GinSeenCards seen_;
  int takenThisTurn_ = kNoCard;
  int turnsBegunSeen_ = -1;
  GinPhase phaseBefore_ = GinPhase::Dealing;
  std::vector<GinTurnRecord> userTurns_;
};

// The Expert's action for the robot on turn, among the round's legal actions.
GinAction ExpertAction(const GinRound& round, const GinRoundSight& sight);

// Writes the best plan's meld marks on the cards of a hand (runs Pure, sets Trio, each meld its
// number), so that the table counts and shows the hand as the plan melds it.
void MarkBestPlan(const CardList& hand);

}  // namespace qm::gin_bits
