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

class HazariScoreSheet {
 public:
  void AddRound(const SeatScores& points);
  const std::vector<SeatScores>& roundScoreList() const { return rounds_; }
  SeatScores totalScoreList() const;
  bool isWinner() const;

 private:
  std::vector<SeatScores> rounds_;
};

SeatScores Totals(const std::vector<SeatScores>& rounds);
bool IsGameOver(const SeatScores& totals);

// The seats holding the highest total (never below 0); equal highest totals share the win.
std::vector<int> Winners(const SeatScores& totals);

// What each seat takes from the pot of four boots: the winners share it by integer division,
// everybody else takes nothing.
std::array<int64_t, kSeats> Share(const SeatScores& totals, int64_t boot);

}  // namespace HazariRules
