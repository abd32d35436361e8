#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// The user's chips after each of the last kKept games, oldest first, for the profile's chart.
// Kept in the player preferences under "balanceHistory".
namespace balancehistory {

inline constexpr size_t kKept = 100;

std::vector<int64_t> Load();
// Stages the game's closing balance with the store's pending changes: the money event's commit
// that follows writes it with the chips themselves.
void Add(int64_t chips);

}  // namespace balancehistory
