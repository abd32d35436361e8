/*
 * Checks how a list of cards is split into groups of three and four, each marked with a number and
 * a kind. Hands are written as strings such as "L-5 K-5 C-5" and results are turned back into
 * strings, so a failed case shows both arrangements as text. Tables of worked hands cover the full
 * Sort first, then each extraction pass run alone on a small list, and further tests cover
 * grouping by position. The last test sorts shuffled decks and checks rules that must hold for
 * whatever hand comes up.
 */
#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/cards/Deck.h"
#include "hazari/rules/CardSortingUitility.h"
#include "hazari/rules/HazariRules.h"
#include "hazari_test_util.h"

namespace {

using hazari_test::Cards;
using hazari_test::Groups;
using hazari_test::LogCapture;
using hazari_test::Names;
using hazari_test::NoAceLow;

// The sorted hand cut at its group numbers, with each group's kind: "Troy: L-5 K-5 C-5 | ...".
std::string Arrangement(const CardList& sorted) {
  // The kind is read from the first card of each group only, so a later card marked differently
  // would not show in this text.
  std::string text;
  for (size_t i = 0; i < sorted.size(); ++i) {
    // The test for i == 0 has to come first, as it keeps sorted[i - 1] from being read before the
    // start. An empty hand gives an empty string.
    if (i == 0 || sorted[i]->group_no != sorted[i - 1]->group_no) {
      text += std::string(i == 0 ? "" : " | ") +
              HazariRules::HazariGroupTypeName(sorted[i]->hcard_group_type) + ":";
    }
    text += " " + sorted[i]->card_name;
  }
  return text;
}

// The arrangement is compared as a whole string, so the order of groups and of the cards within
// them counts as well as the grouping.
struct SortCase {
  const char* why;
  std::string hand;
  std::string arrangement;
};

// In the first case the fives make the trio, F-9 to F-11 the pure run, 4-3-2 the mixed run and the
// three L cards the colour; K-12 fits nowhere and joins the last group, giving 3 + 3 + 3 + 4 = 13.
// Other tests pick cases 0 and 1 by index, so a new case belongs at the end.
const std::vector<SortCase> kSortCases = {
    {"trio, pure run, mixed run, colour, leftover last",
     "L-2 K-3 C-4 L-5 K-5 C-5 L-7 L-9 L-13 K-12 F-9 F-10 F-11",
     "Troy: L-5 K-5 C-5 | Color_run: F-9 F-10 F-11 | Run: C-4 K-3 L-2 | "
     "Color: L-13 L-9 L-7 K-12"},
    {"mixed runs in reverse order of finding, pairs highest first with the lowest kickers",
     "L-13 L-11 L-9 L-4 K-12 K-10 K-4 K-2 C-8 C-6 C-2 F-13 F-7",
     "Run: K-10 L-9 C-8 | Run: F-13 K-12 L-11 | Pair: K-4 L-4 C-6 | Pair: C-2 K-2 F-7 L-13"},
    {"trios ascending, then high cards from the highest down",
     "L-7 K-7 C-7 L-10 K-10 F-10 L-2 L-12 K-4 K-9 C-13 C-5 F-8",
     "Troy: L-7 K-7 C-7 | Troy: L-10 K-10 F-10 | Indi: C-13 L-12 K-9 | Indi: F-8 C-5 K-4 L-2"},
    {"two pairs left: the lower pair is broken up",
     "L-7 K-7 C-7 F-10 F-11 F-12 K-13 K-5 K-2 L-9 C-9 L-4 C-4",
     "Troy: L-7 K-7 C-7 | Color_run: F-10 F-11 F-12 | Color: K-13 K-5 K-2 | "
     "Pair: C-9 L-9 C-4 L-4"},
    {"A-2-3 is taken before Q-K-A could be",
     "K-1 L-2 C-3 F-12 L-13 L-5 K-5 C-6 F-8 L-9 K-9 C-13 F-6",
     "Run: C-3 L-2 K-1 | Color: F-12 F-8 F-6 | Color: L-13 L-9 L-5 | Indi: C-13 K-9 C-6 K-5"},
    {"four aces: a trio of aces last among trios, the fourth ace high in a pure run",
     "L-1 K-1 C-1 F-1 F-12 F-13 L-3 K-5 C-7 L-9 K-11 C-3 K-9",
     "Troy: L-1 K-1 C-1 | Color_run: F-12 F-13 F-1 | Color: K-11 K-9 K-5 | Pair: C-3 L-3 C-7 L-9"},
    {"trio of aces after a lower trio", "L-1 K-1 C-1 L-4 K-4 C-4 F-5 F-7 F-9 L-10 K-12 C-13 F-2",
     "Troy: L-4 K-4 C-4 | Troy: L-1 K-1 C-1 | Color: F-9 F-7 F-5 | Indi: C-13 K-12 L-10 F-2"},
};

TEST(CardSortingUitilitySort, ArrangesHandsKindByKind) {
  LogCapture quiet;
  for (const auto& c : kSortCases) {
    for (bool acesHigh : {false, true}) {
      // The cards are made anew for each round because Sort empties the list it is given. The
      // arrangement must be the same whichever value the aces start with.
      CardList hand = Cards(c.hand, acesHigh);
      CardSortingUitility sorting;
      const CardList sorted = sorting.Sort(hand);
      EXPECT_EQ(Arrangement(sorted), c.arrangement) << c.why;
      EXPECT_TRUE(hand.empty()) << c.why;
      EXPECT_TRUE(NoAceLow(sorted)) << c.why;
      EXPECT_EQ(sorting._allPossibleCars.size(), 4u) << c.why;
    }
  }
}

// All four groups go out as a single log entry with line breaks inside it, and the leftover K-12
// is printed within the last group. The expected text belongs to case 0 of the table above.
TEST(CardSortingUitilitySort, LogsTheArrangement) {
  LogCapture log;
  CardList hand = Cards(kSortCases[0].hand);
  CardSortingUitility().Sort(hand);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_EQ(log.lines[0],
            " >>> arrayLog >>> {L-5, K-5, C-5, } \n{F-9, F-10, F-11, } \n{C-4, K-3, L-2, } \n"
            "{L-13, L-9, L-7, K-12, } \n");
}

// The second sort gets cards that already carry group numbers and kinds, on the same object. Had
// the groups of the first sort stayed, there would be eight instead of four.
TEST(CardSortingUitilitySort, StartsEachSortAfresh) {
  LogCapture quiet;
  CardSortingUitility sorting;
  CardList first = Cards(kSortCases[1].hand);
  const CardList once = sorting.Sort(first);
  // A copy, since Sort empties its argument and the first result is const.
  CardList again = once;
  const CardList twice = sorting.Sort(again);
  EXPECT_EQ(Arrangement(twice), kSortCases[1].arrangement);
  EXPECT_EQ(sorting._allPossibleCars.size(), 4u);
}

// Runs one pass over `cards` and reports what it committed and what it left.
struct PassCase {
  const char* why;
  // A pass takes its list by reference: what it commits goes to _allPossibleCars and what it
  // cannot use stays in the list.
  void (CardSortingUitility::*pass)(CardList&);
  std::string cards;
  std::string committed;
  // Compared after sorting both sides, so the order in which a pass leaves its cards is not fixed
  // here.
  std::string left;
};

// In the case of mixed runs, L-9 is the only nine, F-8 is taken before K-8 and L-8, and C-7 before
// K-7, which leaves L-8 K-8 K-7. Passes commit only full threes: seven high cards give two groups
// and leave L-2, and two K cards are too few for a colour.
const std::vector<PassCase> kPassCases = {
    {"four of a kind gives the trio L, K, C", &CardSortingUitility::MakeTrio, "F-7 C-7 L-7 K-7",
     "L-7 K-7 C-7", "F-7"},
    {"same-suit A-2-3-4-5 gives A-2-3", &CardSortingUitility::MakePureSequence,
     "L-1 L-2 L-3 L-4 L-5", "L-1 L-2 L-3", "L-4 L-5"},
    {"pure runs: ace-high first, then the ace-low pass's from the last found",
     &CardSortingUitility::MakePureSequence, "L-2 L-3 L-4 K-5 K-6 K-7 C-12 C-13 C-1",
     "C-12 C-13 C-1 | K-5 K-6 K-7 | L-2 L-3 L-4", ""},
    {"K-A-2 is no run", &CardSortingUitility::MakePureSequence, "L-13 L-1 L-2", "", "L-13 L-1 L-2"},
    {"mixed A-2-3 in the ace-low pass leaves Q and K", &CardSortingUitility::MakeImPureSequence,
     "K-1 L-2 C-3 F-12 L-13", "C-3 L-2 K-1", "F-12 L-13"},
    {"without a two, Q-K-A in the ace-high pass", &CardSortingUitility::MakeImPureSequence,
     "K-1 C-3 F-12 L-13", "K-1 L-13 F-12", "C-3"},
    {"mixed runs take the highest suit of each lower value",
     &CardSortingUitility::MakeImPureSequence, "L-8 K-8 F-8 L-9 C-7 K-7", "L-9 F-8 C-7",
     "L-8 K-8 K-7"},
    {"colours: each suit's top three", &CardSortingUitility::MakeColor, "L-2 L-5 L-9 L-11 K-3 K-8",
     "L-11 L-9 L-5", "L-2 K-3 K-8"},
    {"two pairs alone: the higher pair takes a card of the lower", &CardSortingUitility::MakePair,
     "C-4 F-4 L-9 K-9", "K-9 L-9 F-4", "C-4"},
    {"high cards in chunks of three from the top", &CardSortingUitility::MakeHighCards,
     "L-2 K-5 C-9 F-13 L-11 K-6 C-3", "F-13 L-11 C-9 | K-6 K-5 C-3", "L-2"},
    {"an empty list", &CardSortingUitility::MakeImPureSequence, "", "", ""},
};

TEST(ExtractionPasses, CommitTheirCombinationsAndLeaveAcesHigh) {
  for (const auto& c : kPassCases) {
    for (bool acesHigh : {true, false}) {
      CardList list = Cards(c.cards, acesHigh);
      // Holds the same cards as the list, so the ace check at the end also reaches aces that the
      // pass has taken out.
      const CardList all = list;
      CardSortingUitility sorting;
      (sorting.*c.pass)(list);
      EXPECT_EQ(Groups(sorting._allPossibleCars), c.committed) << c.why;
      CardList left = list;
      SortCardValueType(left);
      CardList expectedLeft = Cards(c.left);
      SortCardValueType(expectedLeft);
      EXPECT_EQ(Names(left), Names(expectedLeft)) << c.why;
      EXPECT_TRUE(NoAceLow(all)) << c.why << ": every ace is 14 again, found or not";
    }
  }
}

// Threes are cut from the front until exactly four cards remain, and those stay together: 10 gives
// 3, 3, 4. Sizes that never come down to four end on what is left, so 5 gives 3, 2 and 6 gives 3,
// 3.
TEST(ReArrangeGroup, GroupsByPositionEndingOnFour) {
  const std::vector<std::pair<int, std::vector<size_t>>> cases = {
      {13, {3, 3, 3, 4}}, {10, {3, 3, 4}}, {7, {3, 4}}, {4, {4}},    {3, {3}},
      {2, {2}},           {1, {1}},        {0, {}},     {5, {3, 2}}, {6, {3, 3}},
  };
  const CardList deck = Cards("L-2 L-3 L-4 L-5 L-6 L-7 L-8 L-9 L-10 L-11 L-12 L-13 L-1");
  for (const auto& [size, sizes] : cases) {
    const CardList hand(deck.begin(), deck.begin() + size);
    const auto groups = HazariRules::ReArrangeGroup(hand);
    std::vector<size_t> actual;
    for (const auto& group : groups) actual.push_back(group.size());
    EXPECT_EQ(actual, sizes) << size << " cards";
  }
}

TEST(ReArrangeGroup, MarksEachCardWithItsGroupAndKind) {
  // Cut by position, this is three nines, then K-2 F-7 K-3, then the mixed run L-1 C-2 F-3, then
  // four cards with nothing in common. Group numbers start at 1.
  const CardList hand = Cards("L-9 K-9 C-9 K-2 F-7 K-3 L-1 C-2 F-3 L-12 L-13 F-5 K-8");
  const auto groups = HazariRules::ReArrangeGroup(hand);
  ASSERT_EQ(groups.size(), 4u);
  const std::vector<HazariGroupType> kinds = {HazariGroupType::Troy, HazariGroupType::Indi,
                                              HazariGroupType::Run, HazariGroupType::Indi};
  for (size_t g = 0; g < groups.size(); ++g) {
    for (const auto& card : groups[g]) {
      EXPECT_EQ(card->group_no, static_cast<int>(g + 1));
      EXPECT_EQ(card->hcard_group_type, kinds[g]) << card->card_name;
    }
  }
  // The third group counts its ace as a one, yet the ace must come out high again.
  EXPECT_TRUE(NoAceLow(hand));
}

// Property: whatever the hand, Sort returns it whole, as 3, 3, 3, 4 groups of falling
// strength, each group's first three cards being the kind it is marked with.
TEST(CardSortingUitilitySort, KeepsEveryRandomHandWholeAndGrouped) {
  LogCapture quiet;
  std::vector<qm::PicturePtr> pictures;
  for (const char* suit : {"L", "K", "C", "F"}) {
    for (int value = 1; value <= 13; ++value) {
      pictures.push_back(qm::Picture::Named(std::string(suit) + "-" + std::to_string(value)));
    }
  }
  const std::vector<int> groupNumbers = {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4, 4};
  // One object serves all the hands, so anything carried over from an earlier sort would show up
  // here too.
  CardSortingUitility sorting;
  for (uint64_t seed = 1; seed <= 500; ++seed) {
    // Seeding before each shuffle lets a failing hand be dealt again from the seed in its message.
    qm::Random::Seed(seed);
    const CardList deck = BuildShuffledDeck(pictures);
    // A deck of 52 is cut at 0, 13, 26 and 39; a tail shorter than 13 would be skipped.
    for (size_t start = 0; start + 13 <= deck.size(); start += 13) {
      const CardList dealt(deck.begin() + start, deck.begin() + start + 13);
      CardList hand = dealt;
      const CardList sorted = sorting.Sort(hand);
      const std::string context = "seed " + std::to_string(seed) + ": " + Arrangement(sorted);

      ASSERT_TRUE(hand.empty()) << context;
      ASSERT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), dealt.begin())) << context;
      std::vector<int> numbers;
      for (const auto& card : sorted) {
        numbers.push_back(card->group_no);
        EXPECT_NE(card->hcard_group_type, HazariGroupType::None) << context;
        EXPECT_NE(card->card_value, 1) << context;
      }
      ASSERT_EQ(numbers, groupNumbers) << context;

      // The comparison relies on the enum's values rising as strength falls. Equal neighbours are
      // allowed, so Troy, Run, Run, Indi passes, while a Run after a Color fails.
      HazariGroupType previous = HazariGroupType::Troy;
      for (const auto& group : sorting._allPossibleCars) {
        const HazariGroupType kind = group.front()->hcard_group_type;
        EXPECT_GE(kind, previous) << context;
        for (const auto& card : group) EXPECT_EQ(card->hcard_group_type, kind) << context;
        // The kind is worked out again from three cards because the last group has four, and its
        // fourth card has no part in the kind.
        EXPECT_EQ(HazariRules::GetSequenceType(CardList(group.begin(), group.begin() + 3)), kind)
            << context;
        previous = kind;
      }
    }
  }
}

}  // namespace
