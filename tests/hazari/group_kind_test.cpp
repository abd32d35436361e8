/*
 * Pins how a group of cards is classified and what an ace is worth. A table of hands drives
 * GetSequenceType, and smaller tests cover the validity checks, the value sums, the ace runs and
 * the ace rewrites. A const CardList still gives access to cards that can be changed, so the rules
 * can alter card values behind the caller's list; several tests check such side effects as well as
 * the result.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hazari/rules/HazariRules.h"
#include "hazari_test_util.h"

namespace {

using hazari_test::Cards;
using hazari_test::Names;
using hazari_test::NoAceLow;

// The order of the names in `cards` matters: the test compares it with the group again after the
// call.
struct KindCase {
  std::string cards;
  HazariGroupType kind;
};

// An ace may stand at either end of a run, as in F-1 F-2 F-3 and F-12 F-13 F-1, but not in its
// middle. A group that fits several kinds gets the better one: L-5 K-5 L-6 L-7 holds a pair of
// fives, yet counts as Color_run through L-5 L-6 L-7.
const std::vector<KindCase> kKindCases = {
    {"L-5 K-5 C-5", HazariGroupType::Troy},
    {"L-1 K-1 F-1", HazariGroupType::Troy},
    {"L-4 L-5 L-6", HazariGroupType::Color_run},
    {"L-6 L-4 L-5", HazariGroupType::Color_run},
    {"F-1 F-2 F-3", HazariGroupType::Color_run},
    {"F-12 F-13 F-1", HazariGroupType::Color_run},
    {"L-4 K-5 C-6", HazariGroupType::Run},
    {"K-1 L-2 C-3", HazariGroupType::Run},
    {"C-1 L-12 K-13", HazariGroupType::Run},
    {"L-13 L-1 L-2", HazariGroupType::Color},  // a run never wraps
    {"L-13 K-1 C-2", HazariGroupType::Indi},
    {"K-2 K-9 K-13", HazariGroupType::Color},
    {"L-7 K-7 C-13", HazariGroupType::Pair},
    {"L-1 K-13 C-11", HazariGroupType::Indi},
    {"L-7 K-7", HazariGroupType::Indi},  // two equal cards are no pair
    {"L-7", HazariGroupType::Indi},
    {"", HazariGroupType::Indi},
    // Four cards: the best three-card combination among them, the fourth card is free.
    {"L-5 K-5 C-5 F-2", HazariGroupType::Troy},
    {"L-5 K-5 L-6 L-7", HazariGroupType::Color_run},
    {"F-9 L-11 K-12 C-13", HazariGroupType::Run},
    {"L-12 K-4 C-13 F-1", HazariGroupType::Run},
    {"L-2 L-7 K-3 L-9", HazariGroupType::Color},
    {"L-9 K-9 C-5 F-5", HazariGroupType::Pair},
    {"L-2 K-5 C-9 F-12", HazariGroupType::Indi},
    {"L-13 L-1 L-2 K-7", HazariGroupType::Color},
};

TEST(GetSequenceType, ClassifiesGroupsOfAnySize) {
  for (const auto& c : kKindCases) {
    // The kind must not depend on whether the aces arrive as 1 or as 14.
    for (bool acesHigh : {true, false}) {
      const CardList group = Cards(c.cards, acesHigh);
      EXPECT_EQ(HazariRules::GetSequenceType(group), c.kind)
          << c.cards << (acesHigh ? "" : " (aces dealt low)");
      // Classifying has a lasting effect on the cards: aces that came in as 1 stand at 14
      // afterwards.
      EXPECT_TRUE(NoAceLow(group)) << c.cards;
      EXPECT_EQ(Names(group), c.cards) << "the caller's order is kept";
    }
  }
}

TEST(GetSequenceType, NamesTheKinds) {
  EXPECT_STREQ(HazariRules::HazariGroupTypeName(HazariGroupType::Troy), "Troy");
  EXPECT_STREQ(HazariRules::HazariGroupTypeName(HazariGroupType::Color_run), "Color_run");
  EXPECT_STREQ(HazariRules::HazariGroupTypeName(HazariGroupType::Indi), "Indi");
  EXPECT_STREQ(HazariRules::HazariGroupTypeName(HazariGroupType::None), "None");
}

TEST(ValidityTests, NeedThreeCardsAndReportTheGroupTested) {
  CardList pair = Cards("K-7 L-7");
  const GroupVerifyHazari two = CardSortingUitility::isValidPair(pair);
  EXPECT_FALSE(two.isValid);
  EXPECT_EQ(Names(two.list), "L-7 K-7") << "trio and pair tests order the group by value, suit";

  CardList trio = Cards("C-4 K-4 L-4");
  const GroupVerifyHazari three = CardSortingUitility::isValidTrio(trio);
  EXPECT_TRUE(three.isValid);
  // Looks at the caller's own list and not at the returned one, which shows that the trio test
  // sorts in place.
  EXPECT_EQ(Names(trio), "L-4 K-4 C-4");

  // 4-5-6 out of order and in three suits: enough for the impure run, while the pure one also
  // needs a single suit.
  const CardList run = Cards("C-6 K-4 L-5");
  EXPECT_TRUE(CardSortingUitility::isValidImpureSequence(run).isValid);
  EXPECT_FALSE(CardSortingUitility::isValidPureSequence(run).isValid);
  EXPECT_EQ(Names(run), "C-6 K-4 L-5") << "run and colour tests leave the order alone";
  EXPECT_FALSE(CardSortingUitility::isValidColor(Cards("L-2 L-9")).isValid);
}

TEST(GetDeadWood, SumsValuesWithAcesAtFourteen) {
  // An ace adds 14 even in a low run: A-2-3 gives 14 + 2 + 3 = 19 and Q-K-A gives 12 + 13 + 14 =
  // 39. An empty group sums to 0.
  const std::vector<std::pair<std::string, int>> cases = {
      {"L-1 K-2 C-3", 19}, {"L-12 K-13 C-1", 39}, {"L-9 K-5 C-11 F-10", 35}, {"", 0}};
  for (const auto& [cards, sum] : cases) {
    EXPECT_EQ(HazariRules::getDeadWood(Cards(cards, true)), sum) << cards;
    EXPECT_EQ(HazariRules::getDeadWood(Cards(cards, false)), sum) << cards << " (aces low)";
  }
}

TEST(AceRuns, AreFoundAnywhereInTheGroup) {
  struct Case {
    std::string cards;
    bool aqk;
    bool a23;
  };
  // The two flags are independent of each other: the last group holds A, 2, 3, Q and K, so both
  // are true.
  const std::vector<Case> cases = {
      {"L-1 K-12 C-13", true, false},        {"C-13 F-4 L-12 K-1", true, false},
      {"K-3 L-1 C-2", false, true},          {"K-3 F-9 C-2 L-1", false, true},
      {"L-11 K-12 C-13", false, false},      {"L-1 K-2 C-4", false, false},
      {"L-1 K-2 C-3 F-12 L-13", true, true},
  };
  for (const auto& c : cases) {
    for (bool acesHigh : {true, false}) {
      EXPECT_EQ(HazariRules::isAQK(Cards(c.cards, acesHigh)), c.aqk) << c.cards;
      EXPECT_EQ(HazariRules::isA23(Cards(c.cards, acesHigh)), c.a23) << c.cards;
    }
  }
}

TEST(AceRewrites, ResetBothWays) {
  // The first ace starts at 1 and is raised, then lowered again. The second card is named with 14,
  // and the way back takes it down to 1 too, so the two rewrites do not restore a mixed group. The
  // five stays as it is.
  const CardList cards = Cards("L-1 K-14 C-5", false);
  HazariRules::ResetA1To14(cards);
  EXPECT_EQ(cards[0]->card_value, 14);
  EXPECT_EQ(cards[2]->card_value, 5);
  HazariRules::ResetA14To1(cards);
  EXPECT_EQ(cards[0]->card_value, 1);
  EXPECT_EQ(cards[1]->card_value, 1);
  EXPECT_EQ(cards[2]->card_value, 5);
}

TEST(GroupTYPE, PairsANumberWithEitherKind) {
  // The type of the second argument picks the constructor; the kind that was not given stays None.
  const GroupTYPE gin(2, GroupType::Pure);
  EXPECT_EQ(gin.Number, 2);
  EXPECT_EQ(gin.Type, GroupType::Pure);
  EXPECT_EQ(gin.Hazari_Type, HazariGroupType::None);
  const GroupTYPE hazari(3, HazariGroupType::Pair);
  EXPECT_EQ(hazari.Type, GroupType::None);
  EXPECT_EQ(hazari.Hazari_Type, HazariGroupType::Pair);
}

}  // namespace
