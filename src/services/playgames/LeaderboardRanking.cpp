/*
 * Builds the rows of a leaderboard by sorting the user in among the robots and cutting the list to
 * a given length.
 */
#include "services/playgames/LeaderboardRanking.h"

#include <algorithm>

std::vector<LeaderboardRow> RankLeaderboard(
    const std::string& userName, int64_t userBest,
    const std::vector<std::pair<std::string, int64_t>>& robots, size_t shown) {
  std::vector<LeaderboardRow> all;
  all.push_back({0, userName, userBest, true});
  for (const auto& [name, chips] : robots) all.push_back({0, name, chips, false});
  // The user was pushed first, and a stable sort keeps that order among equal chips.
  std::stable_sort(all.begin(), all.end(), [](const LeaderboardRow& a, const LeaderboardRow& b) {
    return a.chips > b.chips;
  });
  for (size_t i = 0; i < all.size(); ++i) all[i].rank = static_cast<int>(i + 1);
  if (shown == 0) return {};
  if (all.size() <= shown) return all;
  std::vector<LeaderboardRow> rows(all.begin(), all.begin() + static_cast<long>(shown));
  const bool userShown = std::any_of(rows.begin(), rows.end(), [](auto& r) { return r.isUser; });
  // The moved row keeps its true rank: with 8 shown and the user 12th, the ranks read 1 to 7, then
  // 12.
  if (!userShown)
    rows.back() = *std::find_if(all.begin(), all.end(), [](auto& r) { return r.isUser; });
  return rows;
}
