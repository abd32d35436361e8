/*
 * Tests the deck from picture names to sorted hands: reading suit and value out of a name,
 * building and shuffling the 52 cards, and the four hand sorts. Randomness comes from the shared
 * generator, so tests that shuffle seed it first to get the same run each time. The helpers
 * translate between short texts such as "K-9 L-3" and card lists, which keeps expected orders
 * readable.
 */
#include "core/cards/Deck.h"

#include <algorithm>
#include <map>
#include <numeric>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Gives the 52 pictures in a fixed order, L-1 to L-13, then K, C and F, as the unshuffled starting
// point the shuffle tests compare against.
std::vector<qm::PicturePtr> DeckPictures() {
  std::vector<qm::PicturePtr> pictures;
  for (const char* suit : {"L", "K", "C", "F"}) {
    for (int value = 1; value <= 13; ++value) {
      pictures.push_back(qm::Picture::Named(std::string(suit) + "-" + std::to_string(value)));
    }
  }
  return pictures;
}

// Splits on whitespace, so "K-9 L-3" gives two cards in that order; Names turns a list back into
// the same text.
CardList Cards(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> names;
  for (std::string name; in >> name;) names.push_back(name);
  return CardsFromNames(names);
}

std::string Names(const CardList& cards) {
  std::string text;
  for (const auto& card : cards) text += (text.empty() ? "" : " ") + card->card_name;
  return text;
}

TEST(BuildShuffledDeck, HoldsEachOfTheFiftyTwoCardsOnce) {
  qm::Random::Seed(7);
  auto pictures = DeckPictures();
  const CardList deck = BuildShuffledDeck(pictures);

  ASSERT_EQ(deck.size(), 52u);
  std::set<std::string> names;
  std::map<CardType, std::set<int>> valuesBySuit;
  for (const auto& card : deck) {
    names.insert(card->card_name);
    valuesBySuit[card->card_type].insert(card->card_value);
    EXPECT_EQ(card->card_sprite->name(), card->card_name);
    EXPECT_EQ(card->group_no, -1);
  }
  EXPECT_EQ(names.size(), 52u);
  const std::set<int> oneToThirteen = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13};
  // Four suits with values 1 to 13 each show that the details were read from the names correctly,
  // which 52 distinct names alone would not.
  ASSERT_EQ(valuesBySuit.size(), 4u);
  for (const auto& [suit, values] : valuesBySuit) EXPECT_EQ(values, oneToThirteen);
}

TEST(BuildShuffledDeck, ShufflesThePicturesInPlaceAndRepeatsUnderOneSeed) {
  const auto ordered = DeckPictures();
  auto first = ordered;
  auto second = ordered;
  qm::Random::Seed(11);
  const CardList deckA = BuildShuffledDeck(first);
  // Seeding again restarts the sequence; without it the second deck would continue where the first
  // left off and differ.
  qm::Random::Seed(11);
  const CardList deckB = BuildShuffledDeck(second);

  EXPECT_EQ(Names(deckA), Names(deckB));
  EXPECT_EQ(first, second);
  EXPECT_NE(first, ordered);
  // The shuffle reorders the caller's own vector, and must neither lose nor repeat a picture while
  // doing so.
  EXPECT_TRUE(std::is_permutation(first.begin(), first.end(), ordered.begin()));
}

// Counts how often each ordering of {0, 1, 2, 3} comes out of `shuffle`.
template <typename Shuffle>
std::map<std::vector<int>, int> OrderCounts(Shuffle shuffle, int trials) {
  qm::Random::Seed(2024);
  std::map<std::vector<int>, int> counts;
  for (int t = 0; t < trials; ++t) {
    std::vector<int> items = {0, 1, 2, 3};
    shuffle(items);
    ++counts[items];
  }
  return counts;
}

TEST(ShuffleArray, ReachesEveryOrderAboutEquallyOften) {
  const int trials = 24000;
  const auto counts = OrderCounts([](std::vector<int>& v) { ShuffleArray(v); }, trials);
  // Four items have 4! = 24 orders, so each is expected 1000 times with a deviation of about 31. A
  // shuffle that swaps every position with any of the four would have 256 equally likely paths,
  // which 24 does not divide, and its skew would exceed the tolerance of 150.
  ASSERT_EQ(counts.size(), 24u);
  for (const auto& [order, count] : counts) {
    EXPECT_NEAR(count, trials / 24, 150) << "order starting " << order[0] << order[1];
  }
}

TEST(ShuffleList, KeepsTheFirstElementAndMixesTheRest) {
  const int trials = 6000;
  const auto counts = OrderCounts([](std::vector<int>& v) { ShuffleList(v); }, trials);
  // With the first item fixed only the other three move, giving 3! = 6 orders of about 1000 each.
  ASSERT_EQ(counts.size(), 6u);
  for (const auto& [order, count] : counts) {
    EXPECT_EQ(order[0], 0);
    EXPECT_NEAR(count, trials / 6, 150);
  }
}

TEST(ShuffleList, LeavesListsOfUpToTwoElementsAsTheyAre) {
  qm::Random::Seed(3);
  for (const std::vector<int>& list : {std::vector<int>{}, {5}, {5, 9}}) {
    auto shuffled = list;
    // Repeated because a single call could leave a pair in order by chance.
    for (int t = 0; t < 20; ++t) ShuffleList(shuffled);
    EXPECT_EQ(shuffled, list);
  }
}

TEST(SetCardDetail, ReadsSuitAndValueFromThePictureName) {
  struct Case {
    std::string name;
    CardType suit;
    int value;
  };
  // A suit letter counts anywhere in the name, with F taking precedence over K and K over C, as
  // CKF and KC3 show. Anything else, lower-case letters included, falls back to L, and a name
  // without digits has value 0.
  const std::vector<Case> cases = {
      {"K-9", CardType::K, 9},   {"L-1", CardType::L, 1}, {"C-13", CardType::C, 13},
      {"F-10", CardType::F, 10}, {"CKF", CardType::F, 0}, {"KC3", CardType::K, 3},
      {"xC4", CardType::C, 4},   {"X-7", CardType::L, 7}, {"f-2", CardType::L, 2},
      {"k-5", CardType::L, 5},
  };
  for (const auto& c : cases) {
    CARD card;
    card.card_sprite = qm::Picture::Named(c.name);
    card.setCardDetail();
    EXPECT_EQ(card.card_name, c.name);
    EXPECT_EQ(card.card_type, c.suit) << c.name;
    EXPECT_EQ(card.card_value, c.value) << c.name;
  }
}

TEST(DeadwoodValue, CapsAtTen) {
  const std::vector<std::pair<int, int>> cases = {{1, 1},   {2, 2},   {9, 9},   {10, 10},
                                                  {11, 10}, {12, 10}, {13, 10}, {14, 10}};
  for (const auto& [value, deadwood] : cases) {
    CARD card;
    card.card_value = value;
    EXPECT_EQ(card.deadwoodValue(), deadwood) << value;
  }
}

using SortFn = CardList& (*)(CardList&);

// Pairs a sort with the order expected of it: suitFirst means by suit and then value, otherwise by
// value and then suit.
struct NamedSort {
  const char* name;
  SortFn sort;
  bool suitFirst;
};

const std::vector<NamedSort> kSorts = {
    {"SortByValueColor", SortByValueColor, true},
    {"SortCardTypeValue", SortCardTypeValue, true},
    {"SortbyValue", SortbyValue, false},
    {"SortCardValueType", SortCardValueType, false},
};

TEST(CardSorts, OrderTheExampleHand) {
  for (const auto& s : kSorts) {
    CardList hand = Cards("K-9 L-3 K-2 C-3");
    CardList& result = s.sort(hand);
    // The sorts work in place and return the list they were given, not a copy.
    EXPECT_EQ(&result, &hand) << s.name;
    EXPECT_EQ(Names(hand), s.suitFirst ? "L-3 K-2 K-9 C-3" : "K-2 L-3 C-3 K-9") << s.name;
  }
}

TEST(CardSorts, LeaveEmptyAndOneCardListsAlone) {
  for (const auto& s : kSorts) {
    CardList empty;
    EXPECT_TRUE(s.sort(empty).empty()) << s.name;
    CardList one = Cards("F-7");
    const CardPtr card = one.front();
    s.sort(one);
    ASSERT_EQ(one.size(), 1u);
    EXPECT_EQ(one.front(), card) << s.name;
  }
}

TEST(CardSorts, FullyOrderShuffledDecks) {
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    qm::Random::Seed(seed);
    auto pictures = DeckPictures();
    const CardList deck = BuildShuffledDeck(pictures);
    for (const auto& s : kSorts) {
      // Hand sizes vary with the seed: seeds 1 to 19 take 6 to 24 cards and seed 20 takes 5, well
      // within the 52 available.
      CardList hand(deck.begin(), deck.begin() + 5 + seed % 20);
      const CardList before = hand;
      s.sort(hand);
      EXPECT_TRUE(std::is_permutation(hand.begin(), hand.end(), before.begin())) << s.name;
      // Suits rank by their numeric enum value, so reordering the enumerators would change the
      // expected order. No two cards of a deck share both suit and value, so each hand has exactly
      // one correct order.
      auto key = [&s](const CardPtr& c) {
        const int suit = static_cast<int>(c->card_type);
        return s.suitFirst ? std::make_pair(suit, c->card_value)
                           : std::make_pair(c->card_value, suit);
      };
      EXPECT_TRUE(
          std::is_sorted(hand.begin(), hand.end(),
                         [&](const CardPtr& a, const CardPtr& b) { return key(a) < key(b); }))
          << s.name << ": " << Names(hand);
    }
  }
}

}  // namespace
