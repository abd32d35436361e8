#include "lobby/rules/ProfileRules.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace qm {

namespace {

bool Allowed(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ' ' ||
         c == '-';
}

}  // namespace

std::string FilterUserName(const std::string& text) {
  std::string kept;
  kept.reserve(text.size());
  // Every byte of a multi-byte character is outside the allowed ASCII set, so the whole
  // character goes.
  for (char c : text)
    if (Allowed(c)) kept.push_back(c);
  return kept;
}

std::string PercentText(const std::string& percentage) {
  return percentage + " %";
}

namespace {

// The smallest of 1, 2, 5, 10, 20, 50 ... that is at least `at_least`.
int64_t RoundStep(double at_least) {
  int64_t power = 1;
  for (;;) {
    for (int64_t factor : {1, 2, 5})
      if (double(factor * power) >= at_least) return factor * power;
    if (power > std::numeric_limits<int64_t>::max() / 100) return power * 10;
    power *= 10;
  }
}

int64_t FloorTo(int64_t value, int64_t step) {
  const int64_t down = value / step * step;
  return down > value ? down - step : down;
}

}  // namespace

ChartScale ChartScaleFor(const std::vector<int64_t>& balances) {
  if (balances.empty()) return {};
  const auto [low, high] = std::minmax_element(balances.begin(), balances.end());
  // About four steps over the spread, or over a tenth of the balance when it hardly moves.
  const double spread = std::max(double(*high) - double(*low),
                                 std::max(std::abs(double(*high)), std::abs(double(*low))) / 10);
  const int64_t step = RoundStep(std::max(1.0, spread / 4));
  ChartScale scale{FloorTo(*low, step), FloorTo(*high, step) + step};
  if (scale.bottom == *low && *low != 0) scale.bottom -= step;
  if (*low >= 0) scale.bottom = std::max<int64_t>(0, scale.bottom);
  return scale;
}

int32_t LeftMatches(int32_t plays, int32_t wins, int32_t losses) {
  return std::max(0, plays - wins - losses);
}

}  // namespace qm
