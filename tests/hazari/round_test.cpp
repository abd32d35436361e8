/*
 * Takes a Hazari round from the deal to the payout. A HazariRound deals when it is constructed;
 * each hand then consists of four plays followed by ResolveHand, which credits the points to the
 * winner and lets that seat lead next. The scores of finished rounds go into a HazariScoreSheet,
 * whose totals decide when the game is over, and Share divides the pot. The later tests play whole
 * rounds and games from seeded decks and check that no card or point gets lost.
 */
#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hazari/rules/HazariRound.h"
#include "hazari/rules/HazariScoreSheet.h"
#include "hazari_test_util.h"
#include "support/FullDeck.h"

namespace {

using namespace HazariRules;
using testsupport::FullDeck;
using hazari_test::Cards;
using hazari_test::Names;

// The generator is taken by reference so that it moves on; a copy would give the same shuffle on
// each call.
CardList ShuffledDeck(std::mt19937& rng) {
  CardList deck = FullDeck();
  std::shuffle(deck.begin(), deck.end(), rng);
  return deck;
}

// The deck that deals `hands` (seat order, 13 names each) when the deal starts at `first`.
CardList DeckDealing(const std::array<std::string, kSeats>& hands, int first) {
  std::array<CardList, kSeats> cards;
  for (int seat = 0; seat < kSeats; ++seat) cards[seat] = Cards(hands[seat], false);
  CardList deck;
  // Lays the cards down in dealing order, one per seat and round the table from `first`. The deal
  // takes from the back, hence the reversal below: with first = 3, the first name of seat 3 ends
  // up at the back and is dealt first. Each hand thus arrives in the order in which its names were
  // written.
  for (int k = 0; k < kHandCards; ++k)
    for (int i = 0; i < kSeats; ++i) deck.push_back(cards[(first + i) % kSeats][k]);
  std::reverse(deck.begin(), deck.end());
  return deck;
}

TEST(HazariPoints, CardsScoreByValue) {
  // 2 to 9 count 5 points, 10 to ace count 10. The last two rows are twelve cards each, 12 * 10 =
  // 120 and 12 * 5 = 60.
  const struct {
    const char* cards;
    int points;
  } cases[] = {{"L-2", 5},
               {"K-9", 5},
               {"C-10", 10},
               {"F-13", 10},
               {"L-1", 10},
               {"L-10 K-11 C-12 F-13 L-1 K-10 C-11 F-12 L-13 K-1 C-10 F-11", 120},
               {"L-2 K-3 C-4 F-5 L-6 K-7 C-8 F-9 L-2 K-3 C-4 F-5", 60}};
  for (const auto& c : cases) EXPECT_EQ(HandPoints(Cards(c.cards)), c.points) << c.cards;
  // Each suit has eight cards at 5 and five at 10, which makes 90, so the deck holds 4 * 90 = 360
  // points.
  EXPECT_EQ(HandPoints(FullDeck()), kPointsPerRound);
}

TEST(HazariRound, DealsFromTheBackStartingWithTheFirstSeat) {
  CardList deck = FullDeck();
  // deck[51] and deck[50] are the first two cards to be dealt, so they go to seats 2 and 3.
  const std::string last = deck.back()->card_name, beforeLast = deck[50]->card_name;
  HazariRound round(deck, 2);
  for (int seat = 0; seat < kSeats; ++seat) EXPECT_EQ(round.hand(seat).size(), 13u);
  EXPECT_EQ(round.hand(2).front()->card_name, last);
  EXPECT_EQ(round.hand(3).front()->card_name, beforeLast);
  EXPECT_EQ(round.turnNumber(), 2) << "the seat dealt first leads";
  // One card too few, and below it a seat one past the last; both are refused by the constructor.
  EXPECT_THROW(HazariRound(CardList(deck.begin(), deck.begin() + 51), 0), std::invalid_argument);
  EXPECT_THROW(HazariRound(deck, 4), std::invalid_argument);
}

TEST(HazariRound, PlaysTheFrontOfEachHandInTurnAndTheLeaderTakesTheHand) {
  // Seat 1 holds a trio at its front, so it wins the first hand whoever leads.
  HazariRound round(DeckDealing({"L-2 K-3 C-5 F-7 L-8 K-9 C-10 F-11 L-12 K-13 C-1 F-4 L-6",
                                 "L-4 K-4 C-4 F-2 L-3 K-5 C-6 F-8 L-9 K-10 C-11 F-12 L-13",
                                 "K-2 C-3 F-5 L-7 K-8 C-9 F-10 L-11 K-12 C-13 F-1 L-5 K-6",
                                 "C-2 F-3 L-10 K-7 C-8 F-9 K-11 C-12 F-13 L-1 K-1 F-6 C-7"},
                                3),
                    3);
  std::vector<int> seats;
  for (int play = 0; play < kPlaysPerHand; ++play) {
    seats.push_back(round.turnNumber());
    const CardList cards = round.Play();
    ASSERT_EQ(cards.size(), 3u);
    for (const auto& card : cards) EXPECT_EQ(card->_deckindex, seats.back());
  }
  // The turn wraps around from seat 3 to seat 0.
  EXPECT_EQ(seats, (std::vector<int>{3, 0, 1, 2}));
  EXPECT_EQ(round.leadingSeat(), 1);
  // The table lists the groups in order of play, not by seat: seat 1 played third and so stands at
  // index 2.
  EXPECT_EQ(Names(round.TableDeckCardList()[2]), "L-4 K-4 C-4");
  EXPECT_THROW(round.Play(), std::logic_error) << "a fifth play in a hand";

  // Resolving is allowed once the four plays are made. It empties the table, so a second call
  // finds no complete hand and throws.
  const HandWon won = round.ResolveHand();
  EXPECT_EQ(won.winner, 1);
  EXPECT_EQ(won.cards.size(), 12u);
  EXPECT_EQ(won.points, HandPoints(won.cards));
  EXPECT_EQ(round.playerScore()[1], won.points);
  EXPECT_EQ(round.turnNumber(), 1) << "the winner leads the next hand";
  EXPECT_EQ(round.COUNT(), 0);
  EXPECT_TRUE(round.TableDeckCardList().empty());
  EXPECT_THROW(round.ResolveHand(), std::logic_error);
}

TEST(HazariRound, ATurnCountsFromItsBeginningAndIsPlayedOnce) {
  HazariRound round(FullDeck(), 0);
  round.BeginTurn();
  EXPECT_EQ(round.COUNT(), 1) << "a robot thinking counts as a play begun";
  EXPECT_THROW(round.BeginTurn(), std::logic_error);
  // Play finishes the turn already begun and must not count it again; COUNT stays at 1 while the
  // turn passes to seat 1.
  round.Play();
  EXPECT_EQ(round.COUNT(), 1);
  EXPECT_EQ(round.turnNumber(), 1);
  for (int play = 2; play <= kPlaysPerHand; ++play) {
    round.BeginTurn();
    // COUNT already includes the turn just begun, so completeness has to depend on the plays made.
    EXPECT_FALSE(round.handComplete()) << "the fourth play is not made yet";
    round.Play();
  }
  EXPECT_TRUE(round.handComplete());
  EXPECT_THROW(round.BeginTurn(), std::logic_error);
}

TEST(HazariRound, ArrangeAcceptsOnlyAReorderingOfTheSameHand) {
  HazariRound round(FullDeck(), 0);
  CardList order = round.hand(0);
  std::reverse(order.begin(), order.end());
  EXPECT_TRUE(round.Arrange(0, order));
  EXPECT_EQ(round.hand(0).front(), order.front());
  CardList foreign = order;
  // Swapping in a card of seat 1 keeps the number at 13, so the size alone cannot reveal the
  // foreign card.
  foreign[0] = round.hand(1)[0];
  EXPECT_FALSE(round.Arrange(0, foreign));
  EXPECT_FALSE(round.Arrange(0, CardList(order.begin(), order.begin() + 12)));
  // The two refused calls must leave the earlier arrangement untouched.
  EXPECT_EQ(round.hand(0), order);
}

TEST(HazariRound, EveryRoundHandsOutAllPointsInThreeHandsOfTwelveAndOneOfSixteen) {
  std::mt19937 rng(7);
  CardSortingUitility sorting;
  hazari_test::LogCapture quiet;
  for (int r = 0; r < 50; ++r) {
    HazariRound round(ShuffledDeck(rng), r % kSeats);
    // Plays are taken from the front of the hand, so the hands have to be arranged before the
    // first one.
    for (int seat = 0; seat < kSeats; ++seat) round.AutoArrange(seat, sorting);
    const std::vector<HandWon> hands = PlayOut(round);
    ASSERT_EQ(hands.size(), static_cast<size_t>(kHandsPerRound));
    // 52 different names over four hands mean that each card was won exactly once.
    std::set<std::string> seen;
    for (size_t h = 0; h < hands.size(); ++h) {
      // Three plays of three cards leave each seat 13 - 9 = 4, so the last hand brings in 4 * 4 =
      // 16.
      EXPECT_EQ(hands[h].cards.size(), h < 3 ? 12u : 16u);
      for (const auto& card : hands[h].cards) seen.insert(card->card_name);
    }
    EXPECT_EQ(seen.size(), 52u);
    const SeatScores& score = round.playerScore();
    EXPECT_EQ(score[0] + score[1] + score[2] + score[3], kPointsPerRound);
    for (size_t h = 1; h < hands.size(); ++h) EXPECT_GE(hands[h].winner, 0);
  }
}

TEST(HazariScoreSheet, TotalsAreTheSumsOfTheRowsAndTheGameEndsAbove999) {
  HazariScoreSheet sheet;
  // Each row adds up to the 360 points of a round. Seat 0 reaches 360 + 359 + 280 = 999, exactly
  // on the limit, and the next row lifts it by a single point.
  sheet.AddRound({360, 0, 0, 0});
  sheet.AddRound({359, 1, 0, 0});
  sheet.AddRound({280, 5, 45, 30});
  EXPECT_EQ(sheet.totalScoreList(), (SeatScores{999, 6, 45, 30}));
  EXPECT_FALSE(sheet.isWinner()) << "999 does not end the game";
  sheet.AddRound({1, 100, 200, 59});
  EXPECT_EQ(sheet.totalScoreList(), (SeatScores{1000, 106, 245, 89}));
  EXPECT_TRUE(sheet.isWinner()) << "1000 does";
  EXPECT_EQ(sheet.roundScoreList().size(), 4u);
}

TEST(HazariScoreSheet, ThePotGoesToTheHighestTotalsByIntegerDivision) {
  // The pot is four boots, divided among the seats that share the highest total. With a boot of
  // 1000 and three winners, 4000 / 3 gives 1333 each and one chip is not paid out.
  const struct {
    SeatScores totals;
    int64_t boot;
    std::array<int64_t, kSeats> share;
  } cases[] = {
      {{1010, 500, 300, 350}, 500, {2000, 0, 0, 0}},
      {{1000, 1020, 40, 100}, 1000, {0, 4000, 0, 0}},  // both above 999: only the higher
      {{1005, 1005, 0, 0}, 1000, {2000, 2000, 0, 0}},
      {{1005, 1005, 1005, 0}, 1000, {1333, 1333, 1333, 0}},  // shared by three
      {{300, 200, 1010, 1010}, 7, {0, 0, 14, 14}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Share(c.totals, c.boot), c.share);
    int64_t paid = 0;
    for (int64_t s : c.share) paid += s;
    // Rounding down may leave a remainder, so the payout may stay below the pot but must not
    // exceed it.
    EXPECT_LE(paid, kSeats * c.boot);
  }
  EXPECT_EQ(Winners({1005, 1005, 1005, 0}), (std::vector<int>{0, 1, 2}));
}

TEST(HazariGame, AWholeGameEndsOnTheFirstRoundAbove999) {
  hazari_test::LogCapture quiet;
  CardSortingUitility sorting;
  for (unsigned seed : {1u, 2u, 3u}) {
    std::mt19937 rng(seed);
    HazariScoreSheet sheet;
    while (!sheet.isWinner()) {
      // Stops a game that would never end. Four totals of at most 999 hold 3996 points, while
      // twelve rounds hand out 12 * 360 = 4320, so 20 leaves ample room.
      ASSERT_LT(sheet.roundScoreList().size(), 20u);
      HazariRound round(ShuffledDeck(rng), static_cast<int>(rng() % kSeats));
      for (int seat = 0; seat < kSeats; ++seat) round.AutoArrange(seat, sorting);
      RoundHands hands;
      // The round has to be played out here before its scores are read for the sheet on the next
      // line.
      for (const HandWon& won : PlayOut(round)) hands.push_back(ResultOf(won));
      sheet.AddRound(round.playerScore(), hands);
    }
    ASSERT_EQ(sheet.roundHandList().size(), sheet.roundScoreList().size());
    for (size_t r = 0; r < sheet.roundScoreList().size(); ++r) {
      EXPECT_EQ(sheet.roundHandList()[r].size(), static_cast<size_t>(kHandsPerRound));
      EXPECT_EQ(HandTotals(sheet.roundHandList()[r]), sheet.roundScoreList()[r])
          << "round " << r + 1 << "'s hands do not add up to its row";
    }
    // Leaves out the last round: if the totals without it already ended the game, the loop would
    // have run one round too long.
    std::vector<SeatScores> before(sheet.roundScoreList().begin(),
                                   sheet.roundScoreList().end() - 1);
    EXPECT_FALSE(IsGameOver(Totals(before))) << "the game went on past a total above 999";
    SeatScores totals = sheet.totalScoreList();
    EXPECT_EQ(totals[0] + totals[1] + totals[2] + totals[3],
              kPointsPerRound * static_cast<int>(sheet.roundScoreList().size()));
  }
}

}  // namespace
