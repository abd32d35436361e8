/*
 * Checks how the user's hand is read as laid out and how sorting rearranges it. ArrangeUserCard
 * scans neighbouring cards from left to right and marks melds on the cards themselves;
 * ClearReassign counts the loose cards and, after a draw, names the card to discard on declaring.
 * SortCards puts melds in front, so that a later scan finds them. Hands are written as card names,
 * and marks are compared as text.
 */
#include "gin/rules/GinUserHand.h"

#include <gtest/gtest.h>

#include "gin/rules/TestCards.h"

namespace qm {
namespace {

using test::Hand;
using test::Marks;
using test::Names;

struct ScanCase {
  const char* name;
  const char* hand;  // in display order
  // One mark per card: T for a set, P for a run, then the meld's index from the left; "-" is a
  // loose card.
  const char* marks;
  int melds;
};

void PrintTo(const ScanCase& c, std::ostream* os) {
  *os << c.name;
}

class MeldScanTest : public testing::TestWithParam<ScanCase> {};

TEST_P(MeldScanTest, MarksOnlyAdjacentChainsOfThreeOrMore) {
  const CardList hand = Hand(GetParam().hand);
  // The scan must run before Marks, which reads what it left on the shared cards.
  EXPECT_EQ(ArrangeUserCard(hand), GetParam().melds);
  EXPECT_EQ(Marks(hand), GetParam().marks);
}

INSTANTIATE_TEST_SUITE_P(
    Layouts, MeldScanTest,
    testing::Values(
        // The fives claim L-5, so 5-6-7 of L is no run.
        ScanCase{"SetClaimsTheRunsFirstCard", "K-5 C-5 L-5 L-6 L-7", "T0 T0 T0 - -", 1},
        ScanCase{"RunSplitByAnotherCard", "L-5 L-6 K-9 L-7", "- - - -", 0},
        ScanCase{"RunClaimsTheSetsFirstCard", "L-5 L-6 L-7 K-7 C-7", "P0 P0 P0 - -", 1},
        ScanCase{"SetThenRunAfterIt", "K-3 C-3 L-3 L-4 L-5 L-6", "T0 T0 T0 P1 P1 P1", 2},
        ScanCase{"PairGivesWayToARun", "K-4 C-4 C-5 C-6", "- P0 P0 P0", 1},
        ScanCase{"TwoRunsSideBySide", "L-1 L-2 L-3 K-9 K-10 K-11 K-12", "P0 P0 P0 P1 P1 P1 P1", 2},
        ScanCase{"DescendingIsNoRun", "L-7 L-6 L-5", "- - -", 0},
        ScanCase{"SetOfFour", "L-8 K-8 C-8 F-8", "T0 T0 T0 T0", 1},
        ScanCase{"MeldAtTheEnd", "C-1 K-12 F-11 F-12 F-13", "- - P0 P0 P0", 1},
        ScanCase{"MeldsAlternateWithLoners", "L-2 K-2 C-2 F-9 C-10 C-11 C-12 K-1",
                 "T0 T0 T0 - P1 P1 P1 -", 2},
        ScanCase{"SingleCard", "L-4", "-", 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MeldScanTest, ClearsMarksLeftFromAnEarlierLayout) {
  const CardList hand = Hand("L-5 L-6 L-7");
  ArrangeUserCard(hand);
  // The new list points to the same three cards, so the old P0 marks would still show through hand
  // if the scan did not clear them.
  const CardList rearranged = {hand[0], hand[2], hand[1]};
  EXPECT_EQ(ArrangeUserCard(rearranged), 0);
  EXPECT_EQ(Marks(hand), "- - -");
}

TEST(MeldScanTest, EmptyHandHasNoMelds) {
  EXPECT_EQ(ArrangeUserCard({}), 0);
}

struct CountCase {
  const char* name;
  const char* hand;
  bool cardTaken;
  // Leaves out the card named in discard, which stays empty when no card was drawn.
  int deadwood;
  const char* discard;
};

void PrintTo(const CountCase& c, std::ostream* os) {
  *os << c.name;
}

class UserDeadwoodTest : public testing::TestWithParam<CountCase> {};

TEST_P(UserDeadwoodTest, CountsTheUnmatchedCardsOfTheLayout) {
  const UserHandCount count = ClearReassign(Hand(GetParam().hand), GetParam().cardTaken);
  EXPECT_EQ(count.deadwood, GetParam().deadwood);
  EXPECT_EQ(count.declareDiscard, GetParam().discard);
}

// Court cards count ten: C-13, F-2, L-9 and C-7 make 10 + 2 + 9 + 7 = 28. Drawing F-12 raises that
// to 38, and giving up C-13 brings it back to 28. With every card melded, a meld of four can spare
// one, here K-8; if all melds have three, the last card goes and deadwood stays 0.
INSTANTIATE_TEST_SUITE_P(
    Hands, UserDeadwoodTest,
    testing::Values(
        CountCase{"FiveCardLayout", "K-5 C-5 L-5 L-6 L-7", false, 13, ""},
        CountCase{"BeforeTheDraw", "L-1 L-2 L-3 K-4 K-5 K-6 C-13 F-2 L-9 C-7", false, 28, ""},
        CountCase{"AfterTheDrawWithoutTheHighest", "L-1 L-2 L-3 K-4 K-5 K-6 C-13 F-2 L-9 C-7 F-12",
                  true, 28, "C-13"},
        CountCase{"AllElevenMeldedGivesUpTheTopOfALongMeld",
                  "L-1 L-2 L-3 L-4 K-9 C-9 F-9 K-5 K-6 K-7 K-8", true, 0, "K-8"},
        CountCase{"TheOneLonerIsTheDiscard", "L-6 K-6 C-6 F-6 C-1 C-2 C-3 L-13", true, 0, "L-13"},
        CountCase{"EveryMeldOfThreeFallsBackToTheLastCard", "L-1 L-2 L-3 K-5 C-5 F-5 C-7 C-8 C-9",
                  true, 0, "C-9"},
        CountCase{"AceCountsOneCourtCardsTen", "L-1 K-11 C-12 F-13 L-10", false, 41, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Both melds have four cards; giving up L-6 still leaves a set of three sixes.
TEST(UserDeadwoodTest, AllEightMeldedGivesUpACardOfTheSetOfFour) {
  const CardList hand = Hand("L-6 K-6 C-6 F-6 C-1 C-2 C-3 C-4");
  const UserHandCount count = ClearReassign(hand, true);
  EXPECT_EQ(count.deadwood, 0);
  EXPECT_EQ(count.declareDiscard, "L-6");
}

struct SortCase {
  const char* name;
  const char* hand;
  SortType sortType;
  const char* sorted;
};

void PrintTo(const SortCase& c, std::ostream* os) {
  *os << c.name;
}

class SortCardsTest : public testing::TestWithParam<SortCase> {};

TEST_P(SortCardsTest, MovesMeldsToTheFront) {
  EXPECT_EQ(Names(SortCards(Hand(GetParam().hand), GetParam().sortType)), GetParam().sorted);
}

// SortAAA puts runs first and SortA23 puts sets first. The order decides who gets a shared card:
// L-7 completes L-5 L-6 L-7 under SortAAA, but joins K-7 and C-7 under SortA23, leaving L-5 and
// L-6 loose.
INSTANTIATE_TEST_SUITE_P(
    Orders, SortCardsTest,
    testing::Values(SortCase{"RunsFirstByValue", "C-5 L-9 K-5 L-7 L-8 F-5 K-1 C-13",
                             SortType::SortAAA, "L-7 L-8 L-9 K-5 C-5 F-5 K-1 C-13"},
                    SortCase{"SetsFirstBySuit", "C-5 L-9 K-5 L-7 L-8 F-5 K-1 C-13",
                             SortType::SortA23, "K-5 C-5 F-5 L-7 L-8 L-9 K-1 C-13"},
                    SortCase{"RunsFirstKeepTheSharedSeven", "C-7 L-6 K-7 L-5 L-7",
                             SortType::SortAAA, "L-5 L-6 L-7 K-7 C-7"},
                    SortCase{"SetsFirstKeepTheSharedSeven", "C-7 L-6 K-7 L-5 L-7",
                             SortType::SortA23, "L-7 K-7 C-7 L-5 L-6"},
                    SortCase{"HigherSumFirst", "L-1 K-12 L-2 K-10 L-3 K-11", SortType::SortAAA,
                             "K-10 K-11 K-12 L-1 L-2 L-3"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SortCardsTest, SortedHandScansIntoItsMelds) {
  const CardList sorted = SortCards(Hand("C-7 L-6 K-7 L-5 L-7 F-2"), SortType::SortA23);
  // The set takes L-7, so 5 + 6 + 2 = 13 stay loose. This call also writes the marks checked next.
  EXPECT_EQ(ClearReassign(sorted, false).deadwood, 13);
  EXPECT_EQ(Marks(sorted), "T0 T0 T0 - - -");
}

TEST(SortCardsTest, SortTypeAlternates) {
  EXPECT_EQ(NextSortType(SortType::SortAAA), SortType::SortA23);
  EXPECT_EQ(NextSortType(SortType::SortA23), SortType::SortAAA);
}

}  // namespace
}  // namespace qm
