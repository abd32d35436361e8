#pragma once

// Bounds on the values the game keeps and stores: chip arithmetic that cannot overflow, counters
// that stop at their top, and names cut to what a seat or the dashboard can show.

#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace limits {

// Far above any balance play can reach and far below where int64_t sums could overflow.
inline constexpr int64_t kMaxChips = 1'000'000'000'000'000;
// Characters of a name shown and kept; a longer stored name is cut.
inline constexpr size_t kMaxNameLength = 24;
// The same for a stored title that fills a row (a quest's name).
inline constexpr size_t kMaxTitleLength = 80;

// balance + delta, held within [-kMaxChips, kMaxChips].
int64_t AddChips(int64_t balance, int64_t delta);
inline bool IsChipAmount(int64_t value) {
  return value >= -kMaxChips && value <= kMaxChips;
}

// counter + 1, staying at the top of int32_t once there.
inline int32_t Bump(int32_t counter) {
  return counter < std::numeric_limits<int32_t>::max() ? counter + 1 : counter;
}

// The name as valid UTF-8 (broken sequences become U+FFFD) of at most maxLength characters.
// A name that is already so comes back unchanged.
std::string FitName(std::string_view stored, size_t maxLength = kMaxNameLength);

}  // namespace limits
