/*
 * Holds the Hi-Lo decisions as functions without state: reading and checking the stake, judging a
 * call, working out the prize and picking a card. Randomness comes in through the caller's roll,
 * so a given roll result leads to a fixed pick.
 */
#include "lobby/rules/HiLoRules.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace qm {

int HiLoRank(int cardValue) {
  return cardValue == 1 ? 14 : cardValue;
}

bool IsRightCall(int shownValue, int newValue, bool isHigh) {
  const int shown = HiLoRank(shownValue);
  const int next = HiLoRank(newValue);
  // Equal ranks make both calls wrong, which is why PickHiLoCard can be told to avoid the shown
  // value.
  return isHigh ? shown > next : shown < next;
}

std::optional<int64_t> ParseStake(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return std::nullopt;
  const size_t last = text.find_last_not_of(' ');
  const std::string digits = text.substr(first, last - first + 1);
  if (digits.find_first_not_of("0123456789") != std::string::npos) return std::nullopt;
  int64_t value = 0;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // A number too large for int64_t passes the digit test above and is turned down here through ec.
  if (ec != std::errc() || end != digits.data() + digits.size() || value < 1) return std::nullopt;
  return value;
}

StakeCheck CheckStake(const std::string& text, int64_t chips) {
  const auto stake = ParseStake(text);
  if (!stake) return StakeCheck::NoStake;
  return *stake > chips ? StakeCheck::NotEnoughCoins : StakeCheck::Accepted;
}

int64_t HiLoPrize(int64_t stake, int multiplier) {
  if (stake <= 0 || multiplier <= 0) return 0;
  const int64_t most = std::numeric_limits<int64_t>::max();
  // Dividing the limit instead of multiplying the stake makes the test itself free of overflow.
  return stake > most / multiplier ? most : stake * multiplier;
}

std::string CallsLeftText(int multiplier, int cardCount) {
  return std::to_string(multiplier - cardCount) + "X";
}

std::optional<size_t> PickHiLoCard(const std::vector<int>& values, int avoidValue,
                                   const UniformBelow& roll) {
  // Positions are collected, not values, so the result indexes the caller's list and a value held
  // twice is twice as likely.
  std::vector<size_t> allowed;
  for (size_t i = 0; i < values.size(); ++i)
    if (values[i] != avoidValue) allowed.push_back(i);
  if (allowed.empty()) return std::nullopt;
  const int at = roll(static_cast<int>(allowed.size()));
  // The clamp keeps the index valid even if roll returns a number outside its range.
  return allowed[static_cast<size_t>(std::clamp(at, 0, static_cast<int>(allowed.size()) - 1))];
}

}  // namespace qm
