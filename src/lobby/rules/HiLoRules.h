#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qm {

// Hi-Lo: the user stakes chips and calls, card after card, whether the card on show is higher
// ("high") or lower ("low") than the next. Aces are high and the next card never ties.

// A card's value for judging: the ace (1) counts 14, every other value as it stands.
int HiLoRank(int cardValue);

// "high" is right when the card on show outranks the new one, "low" when the new one outranks it.
bool IsRightCall(int shownValue, int newValue, bool isHigh);

// What the stake input holds: a whole number of at least 1, digits only (spaces around it are
// allowed). Anything else ("", "abc", "0", "-5", "1.5", too many digits) is no stake.
std::optional<int64_t> ParseStake(const std::string& text);

enum class StakeCheck { NoStake, NotEnoughCoins, Accepted };
// A stake equal to all the chips is allowed.
StakeCheck CheckStake(const std::string& text, int64_t chips);

// The prize of five right calls: the stake times the multiplier, kept within 64 bits.
int64_t HiLoPrize(int64_t stake, int multiplier);

// "5X", "4X", ...: the calls still needed.
std::string CallsLeftText(int multiplier, int cardCount);

// A source of uniform whole numbers in [0, n).
using UniformBelow = std::function<int(int n)>;

// Uniform choice of a card from `values` (the deck list's card values) whose value differs from
// `avoidValue` (0 avoids nothing); nothing when no entry qualifies. Drawing again while the value
// repeats gives the same distribution as this choice among the qualifying entries.
std::optional<size_t> PickHiLoCard(const std::vector<int>& values, int avoidValue,
                                   const UniformBelow& roll);

}  // namespace qm
