/*
 * Covers numbered deals and what is remembered about them. A deal number alone fixes the order of
 * the 52 cards, so a past deal can be dealt again from its number. The later tests use the
 * fixture's preferences to check the stored list of recent deals and the one-shot request to
 * replay one.
 */
#include "core/cards/DealNumber.h"

#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <set>

#include "core/state/RecentDeals.h"
#include "support/AppWorld.h"

namespace {

TEST(DealNumberTest, EveryDealIsTheWholeDeckAndDifferentNumbersShuffleDifferently) {
  const std::vector<std::string> one = deals::DealingOrder(1);
  EXPECT_EQ(std::set<std::string>(one.begin(), one.end()).size(), 52u);
  EXPECT_EQ(deals::DealingOrder(1), one);
  EXPECT_NE(deals::DealingOrder(2), one);
  // The table deals from the back of its deck: the first card dealt is the last held.
  const CardList deck = deals::BuildDealDeck(1, {});
  ASSERT_EQ(deck.size(), 52u);
  EXPECT_EQ(deck.back()->card_name, one.front());
  EXPECT_EQ(deck.front()->card_name, one.back());
}

// With 10400 deals over 52 cards the standard deviation is about 14, so the bounds of 130 and 270
// lie some five deviations from 200. The deal numbers are consecutive, so a shuffle that reacts
// weakly to neighbouring numbers would show up here.
TEST(DealNumberTest, TheFirstCardDealtIsSpreadEvenlyOverTheDeck) {
  std::map<std::string, int> first;
  constexpr int kDeals = 10400;
  for (uint32_t deal = 1; deal <= kDeals; ++deal) first[deals::DealingOrder(deal).front()] += 1;
  ASSERT_EQ(first.size(), 52u);
  for (const auto& [card, times] : first) {  // 200 expected each
    EXPECT_GT(times, 130) << card;
    EXPECT_LT(times, 270) << card;
  }
}

TEST(DealNumberTest, TypedNumbers) {
  struct Case {
    const char* text;
    bool ok;
    uint32_t number;
  };
  // Commas and surrounding spaces are accepted, and the range is 1 to 999999999. The twenty-digit
  // row does not fit in 64 bits and must be refused, not wrapped into range.
  const Case cases[] = {{"1", true, 1},     {"123,456", true, 123456},
                        {" 42 ", true, 42}, {"999999999", true, 999999999},
                        {"0", false, 0},    {"1000000000", false, 0},
                        {"", false, 0},     {"12-3", false, 0},
                        {"abc", false, 0},  {"99999999999999999999", false, 0},
                        {"-5", false, 0}};
  for (const Case& c : cases) {
    uint32_t number = 0;
    EXPECT_EQ(deals::ParseDealNumber(c.text, number), c.ok) << c.text;
    // After a refusal the content of number is left unchecked.
    if (c.ok) {
      EXPECT_EQ(number, c.number) << c.text;
    }
  }
}

class RecentDealsTest : public testsupport::AppWorldTest {};

TEST_F(RecentDealsTest, NewestFirstAtMostTwentyAndDamagedEntriesLeftOut) {
  for (uint32_t deal = 1; deal <= 25; ++deal)
    recentdeals::Add({deal, "ginrummy", 2, 1, "2027-01-02T00:01:00", "You"});
  std::vector<RecentDeal> list = recentdeals::Load();
  ASSERT_EQ(list.size(), recentdeals::kKept);
  EXPECT_EQ(list.front().deal, 25u);
  // Deals 25 down to 6 are the newest twenty; 1 to 5 have dropped off the end.
  EXPECT_EQ(list.back().deal, 6u);

  Prefs().SetString("recentDeals", R"([{"deal": 7, "mode": "oklahoma"}, {"deal": 0}, "x",
                                       {"deal": "8"}, {"deal": 9, "players": 3}])");
  list = recentdeals::Load();
  // Deals 7 and 9 stay although they lack most members; deal 0, the bare string and the quoted "8"
  // go.
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].mode, "oklahoma");
  EXPECT_EQ(list[1].players, 3);
  Prefs().SetString("recentDeals", "not json");
  EXPECT_TRUE(recentdeals::Load().empty());
}

TEST_F(RecentDealsTest, AReplayIsTakenOnce) {
  EXPECT_EQ(recentdeals::TakeReplay(), std::nullopt);
  recentdeals::RequestReplay(77);
  // Looking at the pending replay leaves it in place; only taking it clears it.
  EXPECT_EQ(recentdeals::PendingReplay(), 77u);
  EXPECT_EQ(recentdeals::TakeReplay(), 77u);
  EXPECT_EQ(recentdeals::TakeReplay(), std::nullopt);
}

}  // namespace
