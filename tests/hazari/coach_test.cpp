/*
 * Holds the arrangement hint and its helper functions against independent references. The quick
 * kind test is compared with GetSequenceType, GroupStrength with pairs of groups whose order is
 * known, and BestArrangement with the automatic sort and random splits of the same hand. The
 * random decks come from fixed seeds, so a failing hand comes up again on the next run with the
 * same library.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "hazari/rules/CardSortingUitility.h"
#include "hazari/rules/HazariCoach.h"
#include "hazari/rules/HazariRules.h"
#include "hazari_test_util.h"

namespace {

using hazari_test::Cards;
using hazari_test::Groups;

// The search's own kind test stands in for the classifier: every group of three, and seeded
// groups of four.
TEST(HazariCoach, QuickKindEqualsTheClassifier) {
  const CardList deck = hazari_test::FullDeck(true);
  // With i < j < k each set of three cards is visited once, in deck order: 52 * 51 * 50 / 6 =
  // 22100 groups.
  for (size_t i = 0; i < deck.size(); ++i) {
    for (size_t j = i + 1; j < deck.size(); ++j) {
      for (size_t k = j + 1; k < deck.size(); ++k) {
        const CardList group{deck[i], deck[j], deck[k]};
        ASSERT_EQ(HazariRules::QuickGroupKind(group), HazariRules::GetSequenceType(group))
            << hazari_test::Names(group);
      }
    }
  }
  std::mt19937 random(11);
  CardList shuffled = deck;
  for (int n = 0; n < 20000; ++n) {
    std::shuffle(shuffled.begin(), shuffled.end(), random);
    // The first four cards of a fresh shuffle also arrive in random order, so a kind test that
    // relied on sorted input would fail here.
    const CardList group(shuffled.begin(), shuffled.begin() + 4);
    ASSERT_EQ(HazariRules::QuickGroupKind(group), HazariRules::GetSequenceType(group))
        << hazari_test::Names(group);
  }
}

TEST(HazariCoach, StrengthFollowsTheLeaderOrder) {
  const struct {
    const char* stronger;
    const char* weaker;
  } cases[] = {
      {"L-2 K-2 C-2", "L-12 L-13 L-1"},     // any trio beats any pure run
      {"L-12 K-13 C-1", "L-11 K-12 C-13"},  // A-K-Q above every run
      {"K-2 C-2 L-4", "L-1 K-13 C-11"},     // a pair of twos beats ace-high
      {"L-12 L-10 L-5", "K-13 K-9 K-4"},    // colour 27 beats colour 26
      {"L-11 K-12 C-13 F-9", "L-2 K-3 C-4 F-6"},
  };
  for (const auto& c : cases) {
    EXPECT_GT(HazariRules::GroupStrength(Cards(c.stronger)),
              HazariRules::GroupStrength(Cards(c.weaker)))
        << c.stronger << " vs " << c.weaker;
  }
  // Pins both ends of the scale: three aces lie close to 1, and 2-3-5 in mixed suits, which is
  // neither run, colour nor pair, close to 0.
  EXPECT_GT(HazariRules::GroupStrength(Cards("L-14 K-14 C-14")), 0.99);
  EXPECT_LT(HazariRules::GroupStrength(Cards("L-2 K-3 C-5")), 0.01);
}

// The hint is a split of the very hand into 3, 3, 3, 4 with each group's kind, and no split
// scores more: not the automatic arrangement, not any other tried at random.
TEST(HazariCoach, BestArrangementBeatsTheSortAndEveryOtherSplitTried) {
  std::mt19937 random(2026);
  for (int round = 0; round < 60; ++round) {
    CardList deck = hazari_test::FullDeck(true);
    std::shuffle(deck.begin(), deck.end(), random);
    const CardList hand(deck.begin(), deck.begin() + 13);
    const HazariRules::HazariHint hint = HazariRules::BestArrangement(hand);
    ASSERT_EQ(hint.groups.size(), 4u);
    EXPECT_EQ(hint.groups[0].size(), 3u);
    EXPECT_EQ(hint.groups[3].size(), 4u);
    const CardList order = hint.Order();
    // A permutation means that the hint neither loses nor doubles a card, nor brings in one from
    // outside the hand.
    ASSERT_TRUE(std::is_permutation(order.begin(), order.end(), hand.begin(), hand.end()));
    for (size_t g = 0; g < 4; ++g)
      EXPECT_EQ(hint.kinds[g], HazariRules::GetSequenceType(hint.groups[g]));
    // The tolerance absorbs floating-point rounding between the score kept in the hint and the one
    // computed again from its groups.
    EXPECT_NEAR(hint.score, HazariRules::ArrangementScore(hint.groups), 1e-9);

    CardSortingUitility sorting;
    // The sort works on a copy, so the hand stays whole for the random tries below.
    CardList consumed = hand;
    const auto sorted = HazariRules::ReArrangeGroup(sorting.Sort(consumed));
    EXPECT_GE(hint.score + 1e-9, HazariRules::ArrangementScore(sorted)) << Groups(sorted);
    for (int tries = 0; tries < 50; ++tries) {
      CardList other = hand;
      std::shuffle(other.begin(), other.end(), random);
      EXPECT_GE(hint.score + 1e-9,
                HazariRules::ArrangementScore(HazariRules::ReArrangeGroup(other)));
    }
  }
}

TEST(HazariCoach, KeepsTheTriosAndIgnoresOtherHandSizes) {
  // Twelve cards make four trios and F-5 is left over. The last group has four cards, so it can
  // take a trio plus the spare one, and all four kinds come out as Troy.
  const CardList hand = Cards("L-2 K-2 C-2 L-7 K-7 C-7 L-11 K-11 C-11 L-14 K-14 C-14 F-5");
  const HazariRules::HazariHint hint = HazariRules::BestArrangement(hand);
  ASSERT_EQ(hint.kinds.size(), 4u);
  for (HazariGroupType kind : hint.kinds) EXPECT_EQ(kind, HazariGroupType::Troy);
  // A hand of three cannot be split into 3, 3, 3, 4; the answer is a hint without groups, not an
  // exception.
  EXPECT_TRUE(HazariRules::BestArrangement(Cards("L-2 K-2 C-2")).groups.empty());
}

}  // namespace
