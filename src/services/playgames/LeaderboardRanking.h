#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct LeaderboardRow {
  int rank = 0;
  std::string name;
  int64_t chips = 0;
  bool isUser = false;
};

// The user's best chips ranked among the robots' (most chips first; a tie puts the user
// first). At most `shown` rows: the top ones, with the user's own row always among them.
std::vector<LeaderboardRow> RankLeaderboard(
    const std::string& userName, int64_t userBest,
    const std::vector<std::pair<std::string, int64_t>>& robots, size_t shown);
