#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "gin/rules/GinCoach.h"
#include "gin/rules/Gin_RobotMove.h"

// "Your best play this round": the user's turns of a round where the coach would have done
// otherwise, and what that would have saved. Each turn is judged on what the user saw then.
namespace qm::gin_bits {

struct GinTurnRecord {
  int turn = 0;       // the user's turn number in the round, from 1
  GinTurnView view;   // at the start of the turn, before the pick
  GinSeenCards seen;  // what the table had shown by then; view.seen points here
  RobotPick pick = RobotPick::DrawStock;
  int cameIn = kNoCard;   // the card taken or drawn
  int discard = kNoCard;  // kNoCard after a pass
  bool declared = false;  // the user knocked or went gin this turn
};

struct GinBetterPlay {
  int turn = 0;
  std::string text;
  double saved = 0;  // deadwood points the coach's play would have left fewer (0 for a knock)
};

std::vector<GinBetterPlay> ReviewTurns(const std::vector<GinTurnRecord>& turns);

// The settlement's lines: one per better play (the first `most` of them, then how many more), or
// a line saying every turn was as the coach's.
std::string ReviewText(const std::vector<GinBetterPlay>& plays, size_t most = SIZE_MAX);

}  // namespace qm::gin_bits
