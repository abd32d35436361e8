#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace qm {

// The user's name keeps only the letters A to Z and a to z, the digits, the space and the hyphen;
// every other character goes, a multi-byte (accented) character whole: "Zoë_01 ok!" -> "Zo01 ok".
std::string FilterUserName(const std::string& text);

// A statistics line of the profile: the whole percentage followed by " %" ("42 %").
std::string PercentText(const std::string& percentage);

// The chips chart's scale: from a round number below the lowest balance to one above the
// highest, in steps of 1, 2 or 5 times a power of ten; never below 0 for balances of 0 or more,
// and never the same number at both ends.
struct ChartScale {
  int64_t bottom = 0, top = 0;
};
ChartScale ChartScaleFor(const std::vector<int64_t>& balances);

// Matches begun but neither won nor lost: left before their end (the boot stays lost).
int32_t LeftMatches(int32_t plays, int32_t wins, int32_t losses);

}  // namespace qm
