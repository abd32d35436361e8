/*
 * Turns the deadwoods of a declared round into a winner, a bonus and gains, and words the result
 * for the settlement. ScoreRound validates its input, doubles the deadwoods if asked, and only
 * then picks the winner and the bonus. RoundWorking rebuilds the sum from that scored result, so
 * it must not double again.
 */
#include "gin/rules/GinSettlement.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

namespace qm {
namespace {

void Validate(const RoundScoreInput& round) {
  // The checks run in this order because the gin check indexes deadwoods by declarer, which needs
  // a seat that exists.
  const int seats = static_cast<int>(round.deadwoods.size());
  if (seats == 0) throw std::invalid_argument("a round needs at least one seat");
  if (round.declarer < 0 || round.declarer >= seats) {
    throw std::invalid_argument("declarer is not a seat of the round");
  }
  if (std::any_of(round.deadwoods.begin(), round.deadwoods.end(), [](int d) { return d < 0; })) {
    throw std::invalid_argument("deadwood cannot be negative");
  }
  if (round.gin && round.deadwoods[round.declarer] != 0) {
    throw std::invalid_argument("a gin declaration has no deadwood");
  }
}

bool IsUndercut(const std::vector<int>& deadwoods, int declarer) {
  for (int seat = 0; seat < static_cast<int>(deadwoods.size()); ++seat) {
    // A tie is enough: a declarer with 8 is undercut by another seat's 8.
    if (seat != declarer && deadwoods[seat] <= deadwoods[declarer]) return true;
  }
  return false;
}

}  // namespace

const char* BonusLabel(RoundBonus bonus) {
  switch (bonus) {
    case RoundBonus::Gin:
      return "gin";
    case RoundBonus::Undercut:
      return "undercut";
    case RoundBonus::None:
      break;
  }
  return "none";
}

RoundScore ScoreRound(const RoundScoreInput& round) {
  Validate(round);
  RoundScore score;
  score.deadwoods = round.deadwoods;
  if (round.doubled) {
    for (int& deadwood : score.deadwoods) deadwood *= 2;
  }
  // min_element returns the first of equal values, which gives a tie to the lower seat.
  const auto lowest = std::min_element(score.deadwoods.begin(), score.deadwoods.end());
  score.winner = static_cast<int>(lowest - score.deadwoods.begin());

  // Gin is tested first, so a declarer at 0 is not undercut by another seat that also has 0.
  if (round.gin || round.deadwoods[round.declarer] == 0) {
    score.bonus = RoundBonus::Gin;
  } else if (IsUndercut(score.deadwoods, round.declarer)) {
    score.bonus = RoundBonus::Undercut;
  }

  const int all = std::accumulate(score.deadwoods.begin(), score.deadwoods.end(), 0);
  const int own = score.deadwoods[score.winner];
  score.gains.assign(score.deadwoods.size(), 0);
  // Deadwoods 10, 38 and 19 give 67 - 10 - 10 = 47 for seat 0, and 72 with a bonus. The bonus is
  // added after the doubling and so stays at 25.
  score.gains[score.winner] = (all - own) - own + (score.bonus == RoundBonus::None ? 0 : kGinBonus);
  return score;
}

std::string RoundWorking(const RoundScore& score, bool doubled) {
  std::string others;
  int othersSum = 0;
  for (int seat = 0; seat < static_cast<int>(score.deadwoods.size()); ++seat) {
    if (seat == score.winner) continue;
    if (!others.empty()) others += " + ";
    others += std::to_string(score.deadwoods[seat]);
    othersSum += score.deadwoods[seat];
  }
  const int own = score.deadwoods.at(score.winner);
  // The doubled flag only adds the prefix, and the figure after the equals sign leaves the bonus
  // out.
  std::string working = (doubled ? "x2 spade: " : "") + others + " - " + std::to_string(own) +
                        " = " + std::to_string(othersSum - own);
  if (score.bonus != RoundBonus::None)
    working += ", +" + std::to_string(kGinBonus) + " " + BonusLabel(score.bonus);
  return working;
}

bool MatchWon(int64_t winnerTotal, int64_t betPoint) {
  return winnerTotal >= betPoint;
}

CardList SettlementCardOrder(const CardList& cards) {
  CardList ordered = cards;
  std::stable_sort(ordered.begin(), ordered.end(), [](const CardPtr& a, const CardPtr& b) {
    // Unmatched cards carry group number -1, so descending order puts them behind meld 0.
    if (a->group_no != b->group_no) return a->group_no > b->group_no;
    return a->card_value < b->card_value;
  });
  return ordered;
}

}  // namespace qm
