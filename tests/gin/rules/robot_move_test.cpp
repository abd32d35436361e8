/*
 * Fixes the robot's behaviour from card grouping up to its turn decisions. Hands written as text
 * become card records, the analysis writes meld marks on those records and leaves the loose cards
 * in RoboCards, and the deadwood and discard tests read that result. An analysis therefore has to
 * run before backCard, on the same Gin_RobotMove. The declaration and pick tests need no cards, as
 * they call free functions with plain numbers and flags.
 */
#include "gin/rules/Gin_RobotMove.h"

#include <gtest/gtest.h>

#include <random>

#include "gin/rules/TestCards.h"

namespace qm {
namespace {

using test::Hand;
using test::Marks;
using test::Names;

std::vector<std::string> GroupNames(const std::vector<CardList>& groups) {
  std::vector<std::string> names;
  for (const auto& group : groups) names.push_back(Names(group));
  return names;
}

struct GroupCase {
  const char* hand;
  std::vector<std::string> groups;
};

void PrintTo(const GroupCase& c, std::ostream* os) {
  *os << c.hand;
}

class PureSequecesTest : public testing::TestWithParam<GroupCase> {};

// Groups are compared in order as well as content. With a run in each suit the expected order is
// C, F, L, K, which is neither the order of the hand nor that of the sums, so a change in how
// suits are walked shows up here.
TEST_P(PureSequecesTest, FindsMaximalRunsOfThreeOrMore) {
  Gin_RobotMove move;
  EXPECT_EQ(GroupNames(move.PureSequeces(Hand(GetParam().hand))), GetParam().groups);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, PureSequecesTest,
    testing::Values(GroupCase{"L-5 L-7 K-2 L-6 K-4 K-3 C-9 C-10", {"L-5 L-6 L-7", "K-2 K-3 K-4"}},
                    GroupCase{"F-8 F-1 F-2 F-3 F-5 F-6 F-7", {"F-1 F-2 F-3", "F-5 F-6 F-7 F-8"}},
                    GroupCase{"K-1 K-2 K-3 C-7 C-8 C-9 L-4 L-5 L-6 F-10 F-11 F-12",
                              {"C-7 C-8 C-9", "F-10 F-11 F-12", "L-4 L-5 L-6", "K-1 K-2 K-3"}},
                    GroupCase{"L-12 L-13 L-1", {}},       // no wrap from king to ace
                    GroupCase{"C-4 C-5 K-6", {}},         // two cards and another suit
                    GroupCase{"L-4 K-5 C-6 F-7 L-8", {}}  // consecutive values across suits
                    ));

class TriosTest : public testing::TestWithParam<GroupCase> {};

// Pairs are returned here too, although the full analysis leaves them unmatched. Groups come by
// rising value, threes before sevens, and cards within a group in the suit order L, K, C, F.
TEST_P(TriosTest, FindsEqualValueGroupsOfTwoOrMore) {
  Gin_RobotMove move;
  EXPECT_EQ(GroupNames(move.Trios(Hand(GetParam().hand))), GetParam().groups);
}

INSTANTIATE_TEST_SUITE_P(
    Sets, TriosTest,
    testing::Values(GroupCase{"K-7 L-7 C-3 F-3 L-3 K-9", {"L-3 C-3 F-3", "L-7 K-7"}},
                    GroupCase{"F-13 C-13 K-13 L-13", {"L-13 K-13 C-13 F-13"}},
                    GroupCase{"L-7 L-7 K-9", {}},  // the same card twice is no pair
                    GroupCase{"L-1 K-2 C-3", {}}));

struct AnalysisCase {
  const char* name;
  const char* hand;
  // One entry per card in hand order: P for a run, T for a set, then the group number, or a dash
  // for a card in no meld.
  const char* marks;
  const char* unmatched;
  int deadwood;
};

void PrintTo(const AnalysisCase& c, std::ostream* os) {
  *os << c.name;
}

class HandAnalysisTest : public testing::TestWithParam<AnalysisCase> {};

// Runs claim their cards first, so L-7 stays in L-5 L-6 L-7 and the two other sevens are left as
// 14 points. Runs are numbered by falling sum, and sets continue the count: K-11 to K-13 (36) is
// 0, L-1 to L-3 (6) is 1, and the nines are 2 although their 27 exceeds 6.
TEST_P(HandAnalysisTest, MarksRunsBeforeSets) {
  const CardList hand = Hand(GetParam().hand);
  Gin_RobotMove move;
  move.MakeAllRoboPossibleSequence(hand);
  EXPECT_EQ(Marks(hand), GetParam().marks);
  EXPECT_EQ(Names(move.RoboCards), GetParam().unmatched);
  EXPECT_EQ(Gin_RobotMove::DeawoodPoint(hand), GetParam().deadwood);
}

INSTANTIATE_TEST_SUITE_P(
    Hands, HandAnalysisTest,
    testing::Values(
        AnalysisCase{"RunKeepsTheSevenFromTheSet", "L-5 L-6 L-7 K-7 C-7", "P0 P0 P0 - -", "K-7 C-7",
                     14},
        AnalysisCase{"MeldsNumberedByDescendingSum", "L-1 L-2 L-3 C-9 K-11 K-12 K-13 F-9 L-9",
                     "P1 P1 P1 T2 P0 P0 P0 T2 T2", "", 0},
        AnalysisCase{"PairsStayUnmatched", "L-4 K-4 C-12 F-1", "- - - -", "L-4 K-4 C-12 F-1", 19},
        AnalysisCase{"SetsAfterRunsNumberedOn", "C-2 F-2 L-2 K-10 K-11 K-12 K-13 C-1",
                     "T1 T1 T1 P0 P0 P0 P0 -", "C-1", 1}),
    [](const auto& info) { return std::string(info.param.name); });

// Card records outlive one analysis, so marks from an earlier one must be cleared. The last entry
// is the same record as hand[3]: both places show a dash, yet RoboCards lists F-2 once.
TEST(HandAnalysisTest, ResetsEarlierMarksAndCountsADuplicateOnce) {
  CardList hand = Hand("L-9 K-9 C-9 F-2");
  hand[3]->group_no = 4;
  hand[3]->card_group_type = GroupType::Pure;
  hand.push_back(hand[3]);
  Gin_RobotMove move;
  move.MakeAllRoboPossibleSequence(hand);
  EXPECT_EQ(Marks(hand), "T0 T0 T0 - -");
  EXPECT_EQ(Names(move.RoboCards), "F-2");
}

// No analysis has run, so all four cards count as loose: 10 + 10 + 1 + 9 = 30, and 20 once the
// king is left out.
TEST(DeadwoodTest, AfterADrawLeavesOutTheHighestUnmatchedCard) {
  const CardList hand = Hand("L-13 K-12 C-1 F-9");
  std::string tmpCard = "before";
  EXPECT_EQ(Gin_RobotMove::DeawoodPoint(hand), 30);
  EXPECT_EQ(Gin_RobotMove::AfterCardTakeDeawoodPoint(hand, tmpCard), 20);
  EXPECT_EQ(tmpCard, "L-13");  // a king before a queen, though both count 10
}

// The string is written only when there is a loose card to name, so a caller reusing it still sees
// the old value after a fully melded hand.
TEST(DeadwoodTest, AfterADrawWithEveryCardMeldedKeepsTheFormerDiscard) {
  const CardList hand = Hand("L-1 L-2 L-3");
  Gin_RobotMove move;
  move.MakeAllRoboPossibleSequence(hand);
  std::string tmpCard = "K-4";
  EXPECT_EQ(Gin_RobotMove::AfterCardTakeDeawoodPoint(hand, tmpCard), 0);
  EXPECT_EQ(tmpCard, "K-4");
}

struct ChooseCase {
  const char* name;
  const char* open;
  // True means draw from the stock, false means take the open card.
  bool draw;
};

void PrintTo(const ChooseCase& c, std::ostream* os) {
  *os << c.name;
}

// Two runs, a pair of nines and a queen-king pair of one suit: unmatched sum 38.
constexpr const char* kRobotHand = "L-1 L-2 L-3 K-5 K-6 K-7 C-9 F-9 C-12 C-13";

class RobotChooseCardTest : public testing::TestWithParam<ChooseCase> {};

// The loose cards count 9 + 9 + 10 + 10 = 38. K-9 completes the nines and leaves 20, and C-11
// completes a run and leaves 18, so both are taken. K-8 and K-4 merely extend a run and leave 38,
// and C-2 would add 2, so the robot draws instead.
TEST_P(RobotChooseCardTest, TakesOnlyAnOpenCardThatLowersTheUnmatchedSum) {
  Gin_RobotMove move;
  EXPECT_EQ(move.RobotChooseCard(Hand(kRobotHand), Hand(GetParam().open).front()), GetParam().draw);
}

INSTANTIATE_TEST_SUITE_P(OpenCards, RobotChooseCardTest,
                         testing::Values(ChooseCase{"MakesANewSetWithTwoUnmatched", "K-9", false},
                                         ChooseCase{"MakesANewRunWithTwoUnmatched", "C-11", false},
                                         ChooseCase{"OnlyLengthensARun", "K-8", true},
                                         ChooseCase{"OnlyLengthensARunAtItsLowEnd", "K-4", true},
                                         ChooseCase{"MatchesNothing", "C-2", true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Choosing has a side effect: the marks left on the records, the open card's included, describe
// the hand with that card added. Index 6 is C-9, which shares the new set with K-9.
TEST(RobotChooseCardTest, LeavesTheMarksOfTheAnalysisWithTheOpenCard) {
  const CardList hand = Hand(kRobotHand);
  const CardPtr open = CARD::FromName("K-9");
  Gin_RobotMove move;
  ASSERT_FALSE(move.RobotChooseCard(hand, open));
  EXPECT_EQ(open->card_group_type, GroupType::Trio);
  EXPECT_EQ(hand[6]->group_no, open->group_no);
  EXPECT_EQ(Names(move.RoboCards), "C-12 C-13");
}

TEST(RobotChooseCardTest, DrawsWithoutAnOpenCard) {
  Gin_RobotMove move;
  EXPECT_TRUE(move.RobotChooseCard(Hand(kRobotHand), nullptr));
}

// K-11, C-12 and L-13 all count 10 as deadwood, so the choice rests on card value, not points.
TEST(BackCardTest, DiscardsTheUnmatchedCardOfHighestValue) {
  Gin_RobotMove move;
  move.MakeAllPossible(Hand("L-1 L-2 L-3 K-5 K-6 K-7 C-9 K-11 L-13 C-12 F-9"));
  EXPECT_EQ(move.backCard()->card_name, "L-13");
}

TEST(BackCardTest, WithAllElevenMeldedGivesUpTheLastCardOfSuitOrderAndRecounts) {
  // Runs L 1-4, K 5-8 and F 11-13: F-13 is last in suit-and-value order and breaks its run.
  Gin_RobotMove move;
  move.MakeAllPossible(Hand("F-11 L-1 K-5 L-2 K-6 F-12 L-3 K-7 L-4 K-8 F-13"));
  ASSERT_TRUE(move.RoboCards.empty());
  EXPECT_EQ(move.backCard()->card_name, "F-13");
  EXPECT_EQ(move.tmpList.size(), 10u);
  // Losing F-13 leaves F-11 and F-12 as a mere pair, so the recount marks them loose at 10 each.
  EXPECT_EQ(Gin_RobotMove::DeawoodPoint(move.tmpList), 20);
  EXPECT_EQ(Names(move.RoboCards), "F-11 F-12");
}

// An empty hand yields a null card, so the result needs a check before use.
TEST(BackCardTest, HasNothingToDiscardFromAnEmptyHand) {
  Gin_RobotMove move;
  move.MakeAllPossible({});
  EXPECT_EQ(move.backCard(), nullptr);
}

struct DeclarationCase {
  const char* name;
  RobotDeclarationContext context;
  int roll;
  GinDeclaration expected;
};

void PrintTo(const DeclarationCase& c, std::ostream* os) {
  *os << c.name;
}

class RobotDeclarationTest : public testing::TestWithParam<DeclarationCase> {};

// Deadwood above the limit declares nothing, and zero is gin. In between, one reason is enough to
// knock: a roll of 4 or more, at most 10 games played, a stock above 20 or of at most 3, or
// deadwood of at least half the limit. The half is an integer division, so a limit of 7 gives 3
// and deadwood 3 knocks.
TEST_P(RobotDeclarationTest, KnocksUnlessEveryReasonFails) {
  EXPECT_EQ(DecideRobotDeclaration(GetParam().context, GetParam().roll), GetParam().expected);
}

// Context fields: deadwood, knock limit, user's games, stock size.
INSTANTIATE_TEST_SUITE_P(
    Decisions, RobotDeclarationTest,
    testing::Values(DeclarationCase{"AboveTheLimit", {11, 10, 0, 2}, 9, GinDeclaration::None},
                    DeclarationCase{"ZeroIsGin", {0, 10, 50, 10}, 0, GinDeclaration::Gin},
                    DeclarationCase{"StraightOnlyGin", {0, 0, 50, 10}, 0, GinDeclaration::Gin},
                    DeclarationCase{"StraightNeverKnocks", {1, 0, 0, 2}, 9, GinDeclaration::None},
                    DeclarationCase{"HighRoll", {2, 10, 50, 10}, 4, GinDeclaration::Knock},
                    DeclarationCase{"HoldsBack", {2, 10, 50, 10}, 3, GinDeclaration::None},
                    DeclarationCase{"NewUser", {2, 10, 10, 10}, 3, GinDeclaration::Knock},
                    DeclarationCase{
                        "ElevenGamesIsExperienced", {2, 10, 11, 10}, 3, GinDeclaration::None},
                    DeclarationCase{"LargeStock", {2, 10, 50, 21}, 3, GinDeclaration::Knock},
                    DeclarationCase{"StockOfTwenty", {2, 10, 50, 20}, 3, GinDeclaration::None},
                    DeclarationCase{"HalfTheLimit", {5, 10, 50, 10}, 3, GinDeclaration::Knock},
                    DeclarationCase{"BelowHalf", {4, 10, 50, 10}, 3, GinDeclaration::None},
                    DeclarationCase{"HalfRoundsDown", {3, 7, 50, 10}, 0, GinDeclaration::Knock},
                    DeclarationCase{"StockOfThree", {2, 10, 50, 3}, 3, GinDeclaration::Knock},
                    DeclarationCase{"StockOfFour", {2, 10, 50, 4}, 3, GinDeclaration::None},
                    DeclarationCase{"AtTheLimit", {10, 10, 50, 10}, 0, GinDeclaration::Knock}),
    [](const auto& info) { return std::string(info.param.name); });

// The roll is passed as a callable and must run only once gin, the limit and the other reasons
// have left the matter open. Otherwise settled decisions would use up random numbers.
TEST(RobotDeclarationTest, RollsOnlyWhenTheDecisionDependsOnIt) {
  int rolls = 0;
  const auto roll = [&rolls] {
    ++rolls;
    return 0;
  };
  EXPECT_EQ(DecideRobotDeclaration({0, 10, 50, 10}, roll), GinDeclaration::Gin);
  EXPECT_EQ(DecideRobotDeclaration({12, 10, 50, 10}, roll), GinDeclaration::None);
  EXPECT_EQ(rolls, 0);
  EXPECT_EQ(DecideRobotDeclaration({2, 10, 50, 10}, roll), GinDeclaration::None);
  EXPECT_EQ(rolls, 1);
}

// Rolls 4 to 9 knock, so about 600 of 1000 are expected. The bounds lie nearly four standard
// deviations away, which leaves room for standard libraries whose distributions map the same seed
// differently.
TEST(RobotDeclarationTest, AnExperiencedUsersRobotKnocksAboutSixTimesInTen) {
  std::mt19937 source(42);
  std::uniform_int_distribution<int> d10(0, 9);
  int knocks = 0;
  for (int i = 0; i < 1000; ++i) {
    knocks += DecideRobotDeclaration({2, 10, 50, 10}, [&] { return d10(source); }) ==
              GinDeclaration::Knock;
  }
  EXPECT_GT(knocks, 540);
  EXPECT_LT(knocks, 660);
}

// The phase changes only a wish to draw, which becomes a pass; taking the open card is the same in
// both.
TEST(RobotTurnPickTest, PassesInsteadOfDrawingDuringTheOpenCardPhase) {
  EXPECT_EQ(RobotTurnPick(/*wantsDraw=*/true, /*openCardPhase=*/true), RobotPick::Pass);
  EXPECT_EQ(RobotTurnPick(true, false), RobotPick::DrawStock);
  EXPECT_EQ(RobotTurnPick(false, true), RobotPick::TakeOpen);
  EXPECT_EQ(RobotTurnPick(false, false), RobotPick::TakeOpen);
}

}  // namespace
}  // namespace qm
