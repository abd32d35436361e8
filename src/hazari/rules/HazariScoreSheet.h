#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "hazari/rules/HazariRound.h"

// A Hazari game's scores: each finished round's points per seat, the running totals, the end of
// the game and the share of the pot.
namespace HazariRules {

// A game ends after the first round at whose end some total is above this.
constexpr int kWinningTotal = 999;

// One hand of a round as the scoreboard tells it: who took it and for how many points.
struct HandResult {
  int winner = -1;
  int points = 0;
  bool operator==(const HandResult&) const = default;
};
using RoundHands = std::vector<HandResult>;

HandResult ResultOf(const HandWon& won);
// Each seat's points over a round's hands; a finished round's hands add up to its row.
SeatScores HandTotals(const RoundHands& hands);

class HazariScoreSheet {
 public:
  // hands: how the round's points were won, hand by hand (empty when not known).
  void AddRound(const SeatScores& points, RoundHands hands = {});
  const std::vector<SeatScores>& roundScoreList() const { return rounds_; }
  // Parallel to roundScoreList.
  const std::vector<RoundHands>& roundHandList() const { return hands_; }
  SeatScores totalScoreList() const;
  bool isWinner() const;

 private:
  std::vector<SeatScores> rounds_;
  std::vector<RoundHands> hands_;
};

SeatScores Totals(const std::vector<SeatScores>& rounds);
bool IsGameOver(const SeatScores& totals);

// The seats holding the highest total (never below 0); equal highest totals share the win.
std::vector<int> Winners(const SeatScores& totals);

// What each seat takes from the pot of four boots: the winners share it by integer division,
// everybody else takes nothing.
std::array<int64_t, kSeats> Share(const SeatScores& totals, int64_t boot);

}  // namespace HazariRules
