/*
 * Pins the bounds kept on stored values: chip sums stay within plus or minus kMaxChips, counters
 * stop at INT32_MAX, and names come out as valid UTF-8 of limited length.
 */
#include "core/state/StoredLimits.h"

#include <gtest/gtest.h>

#include <climits>

#include "core/state/PlayerDetail.h"

namespace {

using limits::kMaxChips;

// In the rows near INT64_MAX and INT64_MIN a plain 64-bit sum would overflow, so clamping after an
// ordinary addition is not enough.
TEST(StoredLimits, ChipArithmeticStaysInRange) {
  struct Case {
    int64_t balance, delta, expected;
  } cases[] = {
      {50000, -500, 49500},
      {50000, 1500, 51500},
      {kMaxChips - 10, 1000, kMaxChips},
      {INT64_MAX - 5, 1500, kMaxChips},
      {INT64_MAX, INT64_MAX, kMaxChips},
      {INT64_MIN, -1, -kMaxChips},
      {-kMaxChips, -500, -kMaxChips},
      {100, -500, -400},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(limits::AddChips(c.balance, c.delta), c.expected) << c.balance << " + " << c.delta;
  }
}

TEST(StoredLimits, CountersStopAtTheirTopAndTotalsDoNotWrap) {
  EXPECT_EQ(limits::Bump(0), 1);
  EXPECT_EQ(limits::Bump(INT32_MAX), INT32_MAX);
  PlayerDetail profile;
  // Three full counters would wrap a 32-bit sum. The total stops at INT32_MAX instead, and equally
  // many wins then give 100 percent.
  profile.straightPlay = profile.ginPlay = profile.oklahamaPlay = INT32_MAX;
  profile.straightWin = INT32_MAX;
  EXPECT_EQ(profile.totalPlay(), INT32_MAX);
  EXPECT_EQ(profile.getWinPercentage(), "100");
}

// Length is counted in characters, not bytes: the last row keeps a three-byte character as the
// final one allowed. Each byte of a malformed sequence becomes its own U+FFFD.
TEST(StoredLimits, NamesAreValidTextOfBoundedLength) {
  const std::string cut(limits::kMaxNameLength, 'x');
  struct Case {
    std::string stored, expected;
  } cases[] = {
      {"Guest", "Guest"},
      {"", ""},
      {"Zoë – 李", "Zoë – 李"},
      {cut, cut},
      {cut + "more", cut},
      {std::string(10 << 20, 'y'), std::string(limits::kMaxNameLength, 'y')},
      {"a\xff"
       "b",
       "a\xEF\xBF\xBD"
       "b"},
      {"\xC3", "\xEF\xBF\xBD"},                                  // a sequence cut short
      {"\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // a surrogate
      {"\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},                  // an over-long slash
      {std::string(limits::kMaxNameLength - 1, 'x') + "李李",
       std::string(limits::kMaxNameLength - 1, 'x') + "李"},
  };
  for (const auto& c : cases) EXPECT_EQ(limits::FitName(c.stored), c.expected) << c.stored.size();
}

}  // namespace
