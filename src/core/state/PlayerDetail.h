#pragma once

#include <algorithm>
#include <array>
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

  // Totals over the three Gin modes; Hazari is counted apart. They stop at the top of int32_t.
  int32_t totalPlay() const { return Total(straightPlay, ginPlay, oklahamaPlay); }
  int32_t totalWin() const { return Total(straightWin, ginWin, oklahamaWin); }
  int32_t totalLoss() const { return Total(straightLoss, ginLoss, oklahamaLoss); }

  // Whole percent, truncated, without a sign: "42".
  std::string getWinPercentage() const { return Percentage(totalWin(), totalPlay()); }
  std::string getWinHazariPercentage() const { return Percentage(hazariWin, hazariPlay); }

  static int32_t Total(int64_t a, int64_t b, int64_t c) {
    return static_cast<int32_t>(std::clamp<int64_t>(a + b + c, INT32_MIN, INT32_MAX));
  }

  static std::string Percentage(int32_t wins, int32_t plays) {
    if (plays == 0 || wins == 0) return "0";
    return std::to_string(static_cast<int64_t>(wins) * 100 / plays);
  }
};

// The twelve statistics counters.
inline constexpr std::array<int32_t PlayerDetail::*, 12> kPlayerCounters = {
    &PlayerDetail::straightPlay, &PlayerDetail::ginPlay,      &PlayerDetail::oklahamaPlay,
    &PlayerDetail::hazariPlay,   &PlayerDetail::straightWin,  &PlayerDetail::ginWin,
    &PlayerDetail::oklahamaWin,  &PlayerDetail::hazariWin,    &PlayerDetail::straightLoss,
    &PlayerDetail::ginLoss,      &PlayerDetail::oklahamaLoss, &PlayerDetail::hazariLoss};
