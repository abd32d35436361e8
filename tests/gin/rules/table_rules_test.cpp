/*
 * Checks the table's rules as plain functions of their arguments, with no table running.
 * Parameterized rows cover the knock limit and doubling that follow from the variant and first
 * open card, and the buttons offered to the user. Plain tests cover turn order, the mapping
 * between players and seats, the deal, the end of the open-card phase and the knock hint. Player 0
 * is the user throughout.
 */
#include "gin/rules/GinTable.h"

#include <gtest/gtest.h>

#include <vector>

namespace qm {
namespace {

// A limit of 0 leaves gin as the only way to declare.
struct LimitCase {
  GameMode mode;
  const char* firstOpenCard;
  int limit;
  bool doubled;
};

void PrintTo(const LimitCase& c, std::ostream* os) {
  *os << static_cast<int>(c.mode) << " " << c.firstOpenCard;
}

class KnockLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(KnockLimitTest, FollowsTheVariantAndTheFirstOpenCard) {
  const auto card = CARD::FromName(GetParam().firstOpenCard);
  EXPECT_EQ(KnockLimit(GetParam().mode, *card), GetParam().limit);
  EXPECT_EQ(IsDoubledRound(GetParam().mode, *card), GetParam().doubled);
}

// Only oklahoma reads the open card: its value is the limit, capped at 10, so L-12 gives 10 and
// F-7 gives 7. A K card doubles the round there, while K-5 in ginrummy does not.
INSTANTIATE_TEST_SUITE_P(Variants, KnockLimitTest,
                         testing::Values(LimitCase{GameMode::straight, "K-2", 0, false},
                                         LimitCase{GameMode::ginrummy, "L-3", 10, false},
                                         LimitCase{GameMode::ginrummy, "K-5", 10, false},
                                         LimitCase{GameMode::oklahoma, "C-1", 1, false},
                                         LimitCase{GameMode::oklahoma, "F-7", 7, false},
                                         LimitCase{GameMode::oklahoma, "L-12", 10, false},
                                         LimitCase{GameMode::oklahoma, "K-13", 10, true},
                                         LimitCase{GameMode::oklahoma, "K-4", 4, true}));

TEST(TurnOrderTest, NextPlayerWrapsToTheUser) {
  EXPECT_EQ(NextPlayer(0, 2), 1);
  EXPECT_EQ(NextPlayer(1, 2), 0);
  EXPECT_EQ(NextPlayer(1, 3), 2);
  EXPECT_EQ(NextPlayer(2, 3), 0);
}

TEST(TurnOrderTest, TheSingleRobotSitsAtSeatTwo) {
  // With two players seat 1 stays empty, so player numbers and seat numbers differ and must be
  // converted; the loop checks that the two mappings undo each other.
  EXPECT_EQ(SeatOfPlayer(1, 2), 2);
  for (int players : {2, 3}) {
    for (int player = 0; player < players; ++player) {
      EXPECT_EQ(PlayerAtSeat(SeatOfPlayer(player, players), players), player);
    }
  }
  EXPECT_EQ(SeatOfPlayer(1, 3), 1);
  EXPECT_EQ(SeatOfPlayer(2, 3), 2);
}

TEST(TurnOrderTest, DealGivesEachPlayerAFullHandStartingWithTheFirstPlayer) {
  for (int players : {2, 3}) {
    for (int first = 0; first < players; ++first) {
      std::vector<int> dealt(players, 0);
      // Hands are 10 cards for two players and 7 for three, so 20 or 21 cards are dealt. Each
      // owner is used as an index into dealt and must lie below players.
      const int total = players * HandSize(players);
      for (int card = 0; card < total; ++card) ++dealt[DealtCardOwner(first, card, players)];
      EXPECT_EQ(dealt, std::vector<int>(players, HandSize(players)));
      EXPECT_EQ(DealtCardOwner(first, 0, players), first);
    }
  }
  // The stock left after the deal and the first open card.
  EXPECT_EQ(52 - 2 * HandSize(2) - 1, 31);
  EXPECT_EQ(52 - 3 * HandSize(3) - 1, 30);
}

// Being the first player is not enough: with no turn begun, that player is only starting the
// phase. It expires once others have had their turn, as with two turns begun and player 1 up
// again.
TEST(TurnOrderTest, OpenCardPhaseExpiresWhenTheTurnReturnsToTheFirstPlayer) {
  EXPECT_FALSE(OpenCardPhaseExpires(/*turnsBegun=*/0, /*player=*/1, /*firstTurn=*/1));
  EXPECT_FALSE(OpenCardPhaseExpires(1, 0, 1));
  EXPECT_TRUE(OpenCardPhaseExpires(2, 1, 1));
  EXPECT_FALSE(OpenCardPhaseExpires(2, 0, 1));
  EXPECT_TRUE(OpenCardPhaseExpires(3, 2, 2));
}

struct ButtonsCase {
  const char* name;
  bool userTurn;
  bool cardTaken;
  int deadwood;
  int limit;
  GinTableButtons expected;  // knock, gin, hidePass, hideHints
};

void PrintTo(const ButtonsCase& c, std::ostream* os) {
  *os << c.name;
}

class UserShowOptionsTest : public testing::TestWithParam<ButtonsCase> {};

TEST_P(UserShowOptionsTest, OffersKnockWithinTheLimitAndGinAtZero) {
  const auto& c = GetParam();
  const GinTableButtons shown = UserShowOptions(c.userTurn, c.cardTaken, c.deadwood, c.limit);
  EXPECT_EQ(shown.knock, c.expected.knock);
  EXPECT_EQ(shown.gin, c.expected.gin);
  EXPECT_EQ(shown.hidePass, c.expected.hidePass);
  EXPECT_EQ(shown.hideHints, c.expected.hideHints);
}

// Knock needs deadwood above 0 and within the limit, inclusive; at 0 gin takes its place. Either
// offer hides pass, while 11 against 10 offers neither and keeps it. Hints are hidden off turn and
// after the draw. Off turn even a deadwood of 0 offers nothing.
INSTANTIATE_TEST_SUITE_P(
    Conditions, UserShowOptionsTest,
    testing::Values(ButtonsCase{"OffTurnHidesAll", false, false, 0, 10, {false, false, true, true}},
                    ButtonsCase{"GinReplacesKnock", true, false, 0, 10, {false, true, true, false}},
                    ButtonsCase{"KnockAtTheLimit", true, false, 10, 10, {true, false, true, false}},
                    ButtonsCase{"AboveTheLimit", true, false, 11, 10, {false, false, false, false}},
                    ButtonsCase{"AfterTheDraw", true, true, 5, 10, {true, false, true, true}},
                    ButtonsCase{"StraightNoKnock", true, false, 3, 0, {false, false, false, false}},
                    ButtonsCase{"StraightGin", true, true, 0, 0, {false, true, true, true}},
                    ButtonsCase{
                        "OklahomaAceLimit", true, false, 2, 1, {false, false, false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace qm

namespace qm {
namespace {

TEST(KnockLimitHintTest, SaysWhatTheSecondNumberOfTheDeadwoodIs) {
  // Limit 0 is worded as a rule, not as "knock at 0".
  EXPECT_EQ(KnockLimitHint(GameMode::straight, 0), "gin only");
  EXPECT_EQ(KnockLimitHint(GameMode::ginrummy, 10), "knock at 10");
  EXPECT_EQ(KnockLimitHint(GameMode::oklahoma, 3), "knock at 3");
  EXPECT_EQ(KnockLimitHint(GameMode::oklahoma, 1), "knock at 1");
}

}  // namespace
}  // namespace qm
