#pragma once

#include <cstdint>
#include <string>

// The user's profile and per-mode statistics. Field order is the stored JSON order.
struct PlayerDetail {
  std::string UserName = "Guest";
  int64_t userChip = 50000;
  std::string profileUrl;
  int32_t straightPlay = 0, ginPlay = 0, oklahamaPlay = 0, hazariPlay = 0;
  int32_t straightWin = 0, ginWin = 0, oklahamaWin = 0, hazariWin = 0;
  int32_t straightLoss = 0, ginLoss = 0, oklahamaLoss = 0, hazariLoss = 0;

  // Totals over the three Gin modes; Hazari is counted apart.
  int32_t totalPlay() const { return straightPlay + ginPlay + oklahamaPlay; }
  int32_t totalWin() const { return straightWin + ginWin + oklahamaWin; }
  int32_t totalLoss() const { return straightLoss + ginLoss + oklahamaLoss; }

  // Whole percent, truncated, without a sign: "42".
  std::string getWinPercentage() const { return Percentage(totalWin(), totalPlay()); }
  std::string getWinHazariPercentage() const { return Percentage(hazariWin, hazariPlay); }

  static std::string Percentage(int32_t wins, int32_t plays) {
    if (plays == 0 || wins == 0) return "0";
    return std::to_string(static_cast<int64_t>(wins) * 100 / plays);
  }
};
