/*
 * Checks the rules of the high-low side game: judging a call, reading and checking a stake, the
 * prize, and drawing the next card. The functions take plain values, and the draw receives its
 * random source as an argument, so no screen or table is needed. Edge values carry most of the
 * weight: aces, ties, the largest 64-bit number and lists in which nothing may be drawn.
 */
#include "lobby/rules/HiLoRules.h"

#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <vector>

#include "engine/core/Random.h"

namespace qm {
namespace {

struct CallCase {
  int shown, next;
  bool highRight, lowRight;
};

TEST(HiLoJudging, AcesHighAndBothCallsByTheCardOnShow) {
  // "High" is a statement about the card on show, not the one to come: it is right when the shown
  // card outranks the next.
  const CallCase cases[] = {
      {9, 4, true, false},   // nine on show outranks a four: "high"
      {4, 9, false, true},   // a four is outranked by a nine: "low"
      {13, 1, false, true},  // the ace after a king counts 14
      {1, 13, true, false},  // ace on show beats a king
      {12, 13, false, true}, {2, 1, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(IsRightCall(c.shown, c.next, true), c.highRight) << c.shown << " then " << c.next;
    EXPECT_EQ(IsRightCall(c.shown, c.next, false), c.lowRight) << c.shown << " then " << c.next;
  }
}

TEST(HiLoJudging, AceOnShowMakesHighAlwaysRightAndTwoMakesLowAlwaysRight) {
  for (int next = 2; next <= 13; ++next) {
    EXPECT_TRUE(IsRightCall(1, next, true)) << next;
    EXPECT_FALSE(IsRightCall(1, next, false)) << next;
  }
  for (int next = 1; next <= 13; ++next) {
    // A second two would be a tie, so it is left out here, as the ace is in the loop above.
    if (next == 2) continue;
    EXPECT_TRUE(IsRightCall(2, next, false)) << next;
    EXPECT_FALSE(IsRightCall(2, next, true)) << next;
  }
}

TEST(HiLoStake, OnlyWholeNumbersOfAtLeastOneAreStakes) {
  struct Case {
    const char* text;
    std::optional<int64_t> stake;
  };
  // Spaces around the number are dropped but not those inside it, and any sign is refused. One
  // above the largest 64-bit value gives no stake instead of wrapping round.
  const Case cases[] = {{"100", 100},
                        {" 250 ", 250},
                        {"1", 1},
                        {"007", 7},
                        {"9223372036854775807", std::numeric_limits<int64_t>::max()},
                        {"", std::nullopt},
                        {"   ", std::nullopt},
                        {"0", std::nullopt},
                        {"-5", std::nullopt},
                        {"+5", std::nullopt},
                        {"abc", std::nullopt},
                        {"12abc", std::nullopt},
                        {"1.5", std::nullopt},
                        {"1 000", std::nullopt},
                        {"9223372036854775808", std::nullopt}};
  for (const auto& c : cases) EXPECT_EQ(ParseStake(c.text), c.stake) << '"' << c.text << '"';
}

TEST(HiLoStake, AboveTheChipsIsNotEnoughAndAllTheChipsIsAllowed) {
  EXPECT_EQ(CheckStake("500", 500), StakeCheck::Accepted);
  EXPECT_EQ(CheckStake("501", 500), StakeCheck::NotEnoughCoins);
  // An unusable stake is reported as such, and only a real one is held against the chips, as the
  // last line shows with none left.
  EXPECT_EQ(CheckStake("0", 500), StakeCheck::NoStake);
  EXPECT_EQ(CheckStake("abc", 500), StakeCheck::NoStake);
  EXPECT_EQ(CheckStake("1", 0), StakeCheck::NotEnoughCoins);
}

TEST(HiLoPrize, FiveTimesTheStakeWithoutOverflow) {
  EXPECT_EQ(HiLoPrize(100, 5), 500);
  // Five times half the maximum does not fit in 64 bits, so the prize stops at the maximum.
  EXPECT_EQ(HiLoPrize(std::numeric_limits<int64_t>::max() / 2, 5),
            std::numeric_limits<int64_t>::max());
  EXPECT_EQ(CallsLeftText(5, 0), "5X");
  EXPECT_EQ(CallsLeftText(5, 3), "2X");
}

// Wraps the shared generator as a plain function, so the draws follow the seed set in the test.
int Roll(int n) {
  return Random::Range(0, n);
}

TEST(HiLoDraw, NeverRepeatsTheValueOnShowAndReachesEveryOtherEntry) {
  Random::Seed(3);
  // The value to avoid stands at three positions; a draw returns a position, so all three must
  // stay at zero.
  const std::vector<int> values = {7, 7, 3, 7, 12};
  std::array<int, 5> seen{};
  for (int i = 0; i < 3000; ++i) {
    auto pick = PickHiLoCard(values, 7, Roll);
    ASSERT_TRUE(pick);
    ASSERT_NE(values[*pick], 7);
    ++seen[*pick];
  }
  EXPECT_EQ(seen[0] + seen[1] + seen[3], 0);
  // Two qualifying entries, chosen evenly.
  EXPECT_NEAR(seen[2], 1500, 150);
  // For 3000 even draws between two entries the standard deviation is about 27, so 150 leaves
  // ample room.
  EXPECT_NEAR(seen[4], 1500, 150);
}

TEST(HiLoDraw, NothingWhenNoEntryQualifies) {
  EXPECT_FALSE(PickHiLoCard({}, 0, Roll));
  EXPECT_FALSE(PickHiLoCard({5, 5, 5}, 5, Roll));
  // The result is the index 0, not the card's value 5.
  EXPECT_EQ(PickHiLoCard({5}, 0, Roll), 0u);  // the first card avoids nothing
}

}  // namespace
}  // namespace qm
