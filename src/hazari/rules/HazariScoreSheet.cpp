/*
 * Adds up a Hazari game's points and decides when it ends and who takes the pot. Rounds are
 * appended as they finish, and totals are summed afresh from them on each request, so no running
 * total can drift from the rows. IsGameOver, Winners and Share then work on those totals alone.
 */
#include "hazari/rules/HazariScoreSheet.h"

#include <algorithm>
#include <utility>

namespace HazariRules {

HandResult ResultOf(const HandWon& won) {
  return {won.winner, won.points};
}

SeatScores HandTotals(const RoundHands& hands) {
  SeatScores totals{};
  // A hand whose winner is outside 0 to kSeats - 1, such as the default -1, adds to nobody.
  for (const HandResult& hand : hands)
    if (hand.winner >= 0 && hand.winner < kSeats)
      totals[static_cast<size_t>(hand.winner)] += hand.points;
  return totals;
}

void HazariScoreSheet::AddRound(const SeatScores& points, RoundHands hands) {
  rounds_.push_back(points);
  hands_.push_back(std::move(hands));
}

SeatScores HazariScoreSheet::totalScoreList() const {
  return Totals(rounds_);
}

bool HazariScoreSheet::isWinner() const {
  return IsGameOver(totalScoreList());
}

SeatScores Totals(const std::vector<SeatScores>& rounds) {
  SeatScores totals{};
  for (const SeatScores& round : rounds)
    for (size_t seat = 0; seat < totals.size(); ++seat) totals[seat] += round[seat];
  return totals;
}

bool IsGameOver(const SeatScores& totals) {
  return std::any_of(totals.begin(), totals.end(), [](int t) { return t > kWinningTotal; });
}

// The floor of 0 means that totals which are all negative give an empty list.
std::vector<int> Winners(const SeatScores& totals) {
  const int highest = std::max(0, *std::max_element(totals.begin(), totals.end()));
  std::vector<int> winners;
  for (int seat = 0; seat < kSeats; ++seat)
    if (totals[static_cast<size_t>(seat)] == highest) winners.push_back(seat);
  return winners;
}

std::array<int64_t, kSeats> Share(const SeatScores& totals, int64_t boot) {
  std::array<int64_t, kSeats> share{};
  const std::vector<int> winners = Winners(totals);
  if (winners.empty()) return share;
  // With a boot of 100, three winners get 400 / 3 = 133 each and the odd chip goes to nobody.
  const int64_t each = kSeats * boot / static_cast<int64_t>(winners.size());
  for (int seat : winners) share[static_cast<size_t>(seat)] = each;
  return share;
}

}  // namespace HazariRules
