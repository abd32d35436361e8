/*
 * Pins the money side of a finished match and the rule for starting another. A table of cases
 * feeds SettleMatch a boot, a seat count, a winner and a mode, and compares the whole payout with
 * hand-worked values; separate tests cover refused input and the chip check. Seat 0 is the user,
 * so the winner's seat decides the headline, sign and amount together.
 */
#include "gin/rules/GinMatch.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace qm {
namespace {

struct PayoutCase {
  const char* name;
  int64_t boot;
  int players;
  int winner;
  GameMode mode;
  int64_t pot;
  const char* headline;
  const char* chipSign;
  // The whole pot when the user wins, but just the user's own boot when a robot does: 7000 at
  // three seats gives 21000 on a win, while 1000 at three seats gives 1000 on a loss.
  int64_t chipAmount;
  GinCounter counter;
};

void PrintTo(const PayoutCase& c, std::ostream* os) {
  *os << c.name;
}

class SettleMatchTest : public testing::TestWithParam<PayoutCase> {};

TEST_P(SettleMatchTest, TheWinnerAloneTakesThePot) {
  const auto& c = GetParam();
  const MatchPayout payout = SettleMatch(c.boot, c.players, c.winner, c.mode);
  EXPECT_EQ(payout.pot, c.pot);
  EXPECT_EQ(payout.paidPlayer, c.winner);
  EXPECT_EQ(payout.userWon, c.winner == 0);
  EXPECT_EQ(payout.headline, c.headline);
  EXPECT_EQ(payout.chipSign, c.chipSign);
  EXPECT_EQ(payout.chipAmount, c.chipAmount);
  EXPECT_EQ(payout.counter, c.counter);
}

INSTANTIATE_TEST_SUITE_P(
    Matches, SettleMatchTest,
    testing::Values(PayoutCase{"UserWinsTwoSeats", 1000, 2, 0, GameMode::ginrummy, 2000, "YOU WON",
                               "+ ", 2000, GinCounter::ginWin},
                    PayoutCase{"RobotWinsThreeSeats", 1000, 3, 2, GameMode::straight, 3000,
                               "YOU LOST", "- ", 1000, GinCounter::straightLoss},
                    PayoutCase{"FirstRobotWinsOklahoma", 500, 3, 1, GameMode::oklahoma, 1500,
                               "YOU LOST", "- ", 500, GinCounter::oklahamaLoss},
                    PayoutCase{"UserWinsStraight", 5000, 2, 0, GameMode::straight, 10000, "YOU WON",
                               "+ ", 10000, GinCounter::straightWin},
                    PayoutCase{"UserWinsOklahomaThreeSeats", 7000, 3, 0, GameMode::oklahoma, 21000,
                               "YOU WON", "+ ", 21000, GinCounter::oklahamaWin},
                    PayoutCase{"RobotWinsGinrummy", 200000, 2, 1, GameMode::ginrummy, 400000,
                               "YOU LOST", "- ", 200000, GinCounter::ginLoss}),
    [](const auto& info) { return std::string(info.param.name); });

// Seats run from 0 to players - 1, so winner 2 at a two-seat table is the first one out of range.
TEST(SettleMatchTest, RejectsAWinnerOffTheTableAndNonGinModes) {
  EXPECT_THROW(SettleMatch(1000, 2, 2, GameMode::ginrummy), std::invalid_argument);
  EXPECT_THROW(SettleMatch(1000, 3, -1, GameMode::ginrummy), std::invalid_argument);
  EXPECT_THROW(SettleMatch(-5, 2, 0, GameMode::ginrummy), std::invalid_argument);
  EXPECT_THROW(SettleMatch(1000, 2, 0, GameMode::hazari), std::invalid_argument);
}

// The comparison is strict: chips equal to the boot are not enough, one more is.
TEST(CanPlayAgainTest, NeedsMoreChipsThanTheBoot) {
  EXPECT_FALSE(CanPlayAgain(1000, 1000));
  EXPECT_TRUE(CanPlayAgain(1001, 1000));
  EXPECT_FALSE(CanPlayAgain(0, 500));
}

}  // namespace
}  // namespace qm
