/*
 * Checks how a finished round is scored and shown. The seat with the lowest deadwood gains the sum
 * of the other seats' deadwood minus its own, plus a bonus for gin or an undercut. Rows of
 * ScoreCase for two and three seats feed one parameterized test, which scores the round and then
 * holds the text of RoundWorking to the same gain. Plain tests cover wording, doubling, refused
 * input, the match target and the order of the settled cards.
 */
#include "gin/rules/GinSettlement.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "gin/rules/Gin_RobotMove.h"
#include "gin/rules/TestCards.h"

namespace qm {
namespace {

// One scored round: winner is a seat index and picks the only entry of gains that is not zero.
struct ScoreCase {
  const char* name;
  RoundScoreInput round;  // deadwoods per seat, declarer, gin, doubled
  int winner;
  std::vector<int> gains;
  RoundBonus bonus;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// ScoreCase.
void PrintTo(const ScoreCase& c, std::ostream* os) {
  *os << c.name;
}

class ScoreRoundTest : public testing::TestWithParam<ScoreCase> {};

TEST_P(ScoreRoundTest, LowestDeadwoodWinsTheDifferenceAndAnyBonus) {
  const RoundScore score = ScoreRound(GetParam().round);
  EXPECT_EQ(score.winner, GetParam().winner);
  EXPECT_EQ(score.gains, GetParam().gains);
  EXPECT_EQ(score.bonus, GetParam().bonus);
  // The working shown under the points adds up to the gain.
  const std::string working = RoundWorking(score, GetParam().round.doubled);
  const size_t equals = working.rfind("= ");
  ASSERT_NE(equals, std::string::npos) << working;
  // stoi stops at the comma: "9 - 7 = 2, +25 undercut" gives 2, and kGinBonus, which serves both
  // bonuses, makes it 27.
  const int shown = std::stoi(working.substr(equals + 2)) +
                    (working.find(", +25 ") != std::string::npos ? kGinBonus : 0);
  EXPECT_EQ(shown, score.gains[score.winner]) << working;
}

TEST(RoundWorkingTest, SpellsOutTheDifferenceTheDoublingAndTheBonus) {
  struct Case {
    RoundScoreInput round;
    const char* working;
  };
  // The numbers shown are already doubled: 5 and 14 become 10 and 28, so the gain is 18.
  const Case cases[] = {
      {{{10, 38}, 0, false, false}, "38 - 10 = 28"},
      {{{38, 10, 19}, 1, false, false}, "38 + 19 - 10 = 47"},
      {{{0, 38}, 0, true, false}, "38 - 0 = 38, +25 gin"},
      {{{9, 7}, 0, false, false}, "9 - 7 = 2, +25 undercut"},
      {{{5, 14}, 0, false, true}, "x2 spade: 28 - 10 = 18"},
      {{{0, 12, 3}, 0, true, true}, "x2 spade: 24 + 6 - 0 = 30, +25 gin"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RoundWorking(ScoreRound(c.round), c.round.doubled), c.working);
}

// The bonus itself is not doubled: 6 against 5 becomes 12 - 10 = 2, and 25 more is 27. A tie at 6
// goes to seat 0 whoever declared, and still pays the undercut bonus. Zero deadwood earns the gin
// bonus even with the gin flag false: 9 - 0 + 25 = 34.
INSTANTIATE_TEST_SUITE_P(
    TwoSeats, ScoreRoundTest,
    testing::Values(
        ScoreCase{"Knock8Against12", {{8, 12}, 0, false, false}, 0, {4, 0}, RoundBonus::None},
        ScoreCase{"RobotKnocks8Against12", {{12, 8}, 1, false, false}, 1, {0, 4}, RoundBonus::None},
        ScoreCase{"Gin0Against23", {{0, 23}, 0, true, false}, 0, {48, 0}, RoundBonus::Gin},
        ScoreCase{"Knock7UndercutBy5", {{7, 5}, 0, false, false}, 1, {0, 27}, RoundBonus::Undercut},
        ScoreCase{"Tie6UserDeclared", {{6, 6}, 0, false, false}, 0, {25, 0}, RoundBonus::Undercut},
        ScoreCase{"Tie6RobotDeclared", {{6, 6}, 1, false, false}, 0, {25, 0}, RoundBonus::Undercut},
        ScoreCase{"DoubledKnock4Against9", {{4, 9}, 0, false, true}, 0, {10, 0}, RoundBonus::None},
        ScoreCase{
            "DoubledKnock6UndercutBy5", {{6, 5}, 0, false, true}, 1, {0, 27}, RoundBonus::Undercut},
        ScoreCase{"RobotGinUserAlsoZero", {{0, 0}, 1, true, false}, 0, {25, 0}, RoundBonus::Gin},
        ScoreCase{
            "ZeroDeadwoodKnockIsGin", {{9, 0}, 1, false, false}, 1, {0, 34}, RoundBonus::Gin}),
    [](const auto& info) { return std::string(info.param.name); });

// The winner's deadwood is subtracted once, not once per opponent: 9 + 7 - 5 = 11. One seat below
// the declarer is enough for an undercut: 5 + 12 - 3 + 25 = 39.
INSTANTIATE_TEST_SUITE_P(
    ThreeSeats, ScoreRoundTest,
    testing::Values(
        ScoreCase{"DeclarerCollectsBothSeats",
                  {{9, 5, 7}, 1, false, false},
                  1,
                  {0, 11, 0},
                  RoundBonus::None},
        ScoreCase{"UndercutByTheOtherRobot",
                  {{9, 5, 4}, 1, false, false},
                  2,
                  {0, 0, 35},
                  RoundBonus::Undercut},
        ScoreCase{"OneNonDeclarerUndercutIsEnough",
                  {{3, 5, 12}, 1, false, false},
                  0,
                  {39, 0, 0},
                  RoundBonus::Undercut},
        ScoreCase{"TieGoesToTheLowerRobot",
                  {{6, 4, 4}, 2, false, false},
                  1,
                  {0, 31, 0},
                  RoundBonus::Undercut},
        ScoreCase{"GinAgainstTwo", {{14, 20, 0}, 2, true, false}, 2, {0, 0, 59}, RoundBonus::Gin},
        ScoreCase{
            "DoubledThreeSeats", {{3, 4, 5}, 0, false, true}, 0, {12, 0, 0}, RoundBonus::None}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ScoreRoundTest, ReportsTheDoubledDeadwoods) {
  EXPECT_EQ(ScoreRound({{4, 9}, 0, false, true}).deadwoods, (std::vector<int>{8, 18}));
  EXPECT_EQ(ScoreRound({{4, 9}, 0, false, false}).deadwoods, (std::vector<int>{4, 9}));
}

TEST(ScoreRoundTest, RejectsImpossibleRounds) {
  EXPECT_THROW(ScoreRound({{}, 0, false, false}), std::invalid_argument);
  EXPECT_THROW(ScoreRound({{3, 4}, 2, false, false}), std::invalid_argument);
  EXPECT_THROW(ScoreRound({{3, 4}, -1, false, false}), std::invalid_argument);
  EXPECT_THROW(ScoreRound({{3, -4}, 0, false, false}), std::invalid_argument);
  // A gin claim must agree with the cards, and the declarer holds 3 here.
  EXPECT_THROW(ScoreRound({{3, 4}, 0, true, false}), std::invalid_argument);
}

TEST(ScoreRoundTest, BonusLabels) {
  EXPECT_STREQ(BonusLabel(RoundBonus::None), "none");
  EXPECT_STREQ(BonusLabel(RoundBonus::Gin), "gin");
  EXPECT_STREQ(BonusLabel(RoundBonus::Undercut), "undercut");
}

TEST(MatchWonTest, TheTargetItselfEndsTheMatch) {
  EXPECT_TRUE(MatchWon(50, 50));
  EXPECT_TRUE(MatchWon(73, 50));
  EXPECT_FALSE(MatchWon(49, 50));
}

TEST(SettlementCardOrderTest, HighestMeldFirstUnmatchedLast) {
  // The marking call's result is dropped, so the melds reach SettlementCardOrder through the cards
  // this list points to; marking has to come first.
  const CardList hand = test::Hand("C-9 L-2 K-13 L-1 L-3 K-7 F-7 C-7");
  Gin_RobotMove().MakeAllRoboPossibleSequence(hand);  // L 1-3 is meld 0, the sevens meld 1
  EXPECT_EQ(test::Names(SettlementCardOrder(hand)), "K-7 F-7 C-7 L-1 L-2 L-3 C-9 K-13");
}

}  // namespace
}  // namespace qm
