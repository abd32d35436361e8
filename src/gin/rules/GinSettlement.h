#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/cards/Card.h"

namespace qm {

// Paid on top of the deadwood difference for a gin or an undercut; never doubled.
inline constexpr int kGinBonus = 25;

enum class RoundBonus { None, Gin, Undercut };

// "none", "gin" or "undercut".
const char* BonusLabel(RoundBonus bonus);

// One declared round. Seats are player numbers: 0 the user, then the robots.
struct RoundScoreInput {
  std::vector<int> deadwoods;  // each seat's deadwood as grouped at the declaration
  int declarer = 0;
  bool gin = false;      // declared gin; a declaration with deadwood 0 counts as gin anyway
  bool doubled = false;  // an oklahoma round opened by a spade
};

struct RoundScore {
  std::vector<int> deadwoods;  // as scored: doubled in a doubled round
  int winner = 0;
  std::vector<int> gains;  // per seat; only the winner gains
  RoundBonus bonus = RoundBonus::None;
};

// The lowest deadwood wins the round, ties going to the lower seat. The winner gains the other
// seats' deadwood minus its own, plus kGinBonus for a gin, or for an undercut: any other seat
// with deadwood not above the declarer's. Throws std::invalid_argument for an impossible round.
RoundScore ScoreRound(const RoundScoreInput& round);

// The working of the winner's gain as the settlement shows it under the points, from the scored
// deadwoods: "38 + 19 - 10 = 47", with "x2 spade: " before it in a doubled round and ", +25 gin"
// or ", +25 undercut" after it.
std::string RoundWorking(const RoundScore& score, bool doubled);

// The match ends once a round's winner reaches the target.
bool MatchWon(int64_t winnerTotal, int64_t betPoint);

// A hand as the settlement lays it out: melds first, highest meld number first, each ascending
// by value, then the unmatched cards.
CardList SettlementCardOrder(const CardList& cards);

}  // namespace qm
