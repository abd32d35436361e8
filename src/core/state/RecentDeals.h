#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

// The rounds played lately, each with its deal number, kept in the player preferences (newest
// first, at most kKept), and the deal the table selection asked to replay.
struct RecentDeal {
  uint32_t deal = 0;
  std::string mode;  // "straight", "ginrummy", "oklahoma"
  int players = 2;
  int round = 1;       // the round of its match
  std::string when;    // the app's clock, "2027-01-02T00:01:00"
  std::string winner;  // "You" or the robot's name
};

namespace recentdeals {

inline constexpr size_t kKept = 20;

std::vector<RecentDeal> Load();
// Adds at the front and stores at once; a damaged stored list starts again empty.
void Add(const RecentDeal& round);

// The deal the next Gin round takes instead of a drawn one, once.
void RequestReplay(uint32_t deal);
std::optional<uint32_t> TakeReplay();
std::optional<uint32_t> PendingReplay();

nlohmann::json Describe(const std::vector<RecentDeal>& deals);

}  // namespace recentdeals
