// The bit-set hand analysis against the list-based one it replaced, on seeded random hands: every
// answer, every list it leaves and every mark on every card record must agree.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "gin/rules/Gin_RobotMove.h"
#include "gin/rules/TestCards.h"
#include "support/ListMeldAnalysis.h"

namespace qm {
namespace {

using test::Names;

constexpr char kSuits[] = {'L', 'K', 'C', 'F'};

// One record per card of the deck, in a fixed order, for each analysis.
CardList FreshDeck() {
  CardList deck;
  for (char suit : kSuits) {
    for (int value = 1; value <= 13; ++value) {
      deck.push_back(CARD::FromName(std::string(1, suit) + "-" + std::to_string(value)));
    }
  }
  return deck;
}

// Hands drawn from a pool of a few suits and a short span of values, so runs, sets, runs
// crossing sets and wholly melded hands are common; sometimes a record appears twice, or a second
// record of the same card.
class HandMaker {
 public:
  explicit HandMaker(uint32_t seed) : random_(seed) {}

  struct Deal {
    std::vector<int> hand;  // deck indices; -1 - i is a second record of the card at index i
    int open = -1;          // -1: no open card
    int drawn = 0;
  };

  Deal Next() {
    std::vector<int> pool;
    while (pool.size() < 3) pool = Pool();
    Deal deal;
    const size_t size = std::min<size_t>(pool.size() - 2, Pick(0, 3) == 0 ? Pick(0, 10) : 10);
    deal.hand.assign(pool.begin(), pool.begin() + size);
    if (!deal.hand.empty() && Pick(0, 19) == 0)
      deal.hand.push_back(deal.hand[Pick(0, static_cast<int>(size) - 1)]);
    if (!deal.hand.empty() && Pick(0, 19) == 0) deal.hand.push_back(-1 - deal.hand.front());
    deal.open = Pick(0, 4) == 0 ? -1 : pool[size];
    deal.drawn = pool[size + 1];
    return deal;
  }

 private:
  std::mt19937 random_;
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }

  // Distinct deck indices in random order.
  std::vector<int> Pool() {
    const int suits = Pick(1, 4);
    const int low = Pick(1, 9);
    const int high = Pick(std::min(13, low + 3), 13);
    std::vector<int> pool;
    for (int s = 0; s < 4; ++s) {
      if (s >= 4 - suits && Pick(0, 9) > 0) {
        for (int v = low; v <= high; ++v) pool.push_back(s * 13 + v - 1);
      }
    }
    for (int i = 0; i < 52; ++i) {
      if (Pick(0, 9) == 0) pool.push_back(i);  // a few outsiders
    }
    std::sort(pool.begin(), pool.end());
    pool.erase(std::unique(pool.begin(), pool.end()), pool.end());
    std::shuffle(pool.begin(), pool.end(), random_);
    return pool;
  }
};

// The records of one analysis: its deck, second records of the same cards, and lists built from
// deal indices.
struct Records {
  CardList deck = FreshDeck();
  CardList seconds = FreshDeck();

  CardPtr At(int index) const { return index >= 0 ? deck[index] : seconds[-1 - index]; }
  CardList Hand(const std::vector<int>& indices) const {
    CardList hand;
    for (int index : indices) hand.push_back(At(index));
    return hand;
  }
  // Two characters a record: its meld kind and number.
  std::string AllMarks() const {
    std::string marks;
    for (const CardList* list : {&deck, &seconds}) {
      for (const auto& card : *list) {
        marks += static_cast<char>('0' + static_cast<int>(card->card_group_type));
        marks += static_cast<char>('A' + card->group_no);
      }
    }
    return marks;
  }
};

template <typename Analysis>
std::string Outcome(const Analysis& move, const Records& records) {
  return "kept [" + Names(move.tmpList) + "] unmatched [" + Names(move.RoboCards) + "] marks " +
         records.AllMarks();
}

TEST(RobotAnalysisOracleTest, AgreesWithTheListAnalysisOnSeededHands) {
  HandMaker maker(20240611);
  Records oldRecords, newRecords;
  testsupport::ListMeldAnalysis oldMove;
  Gin_RobotMove newMove;
  for (int round = 0; round < 100000; ++round) {
    const HandMaker::Deal deal = maker.Next();
    SCOPED_TRACE("hand " + std::to_string(round) + ": " + Names(oldRecords.Hand(deal.hand)));
    const CardPtr oldOpen = deal.open < 0 ? nullptr : oldRecords.At(deal.open);
    const CardPtr newOpen = deal.open < 0 ? nullptr : newRecords.At(deal.open);

    // The pick: analysis of the hand, then of the hand with the open card.
    ASSERT_EQ(oldMove.RobotChooseCard(oldRecords.Hand(deal.hand), oldOpen),
              newMove.RobotChooseCard(newRecords.Hand(deal.hand), newOpen));
    ASSERT_EQ(Outcome(oldMove, oldRecords), Outcome(newMove, newRecords));

    // The deadwood a declaration would leave, from the marks of that analysis.
    std::string oldCard = "none", newCard = "none";
    ASSERT_EQ(oldMove.AfterCardTakeDeawoodPoint(oldMove.tmpList, oldCard),
              Gin_RobotMove::AfterCardTakeDeawoodPoint(newMove.tmpList, newCard));
    ASSERT_EQ(oldCard, newCard);

    // The discard: analysis of the hand with the drawn card, then backCard.
    std::vector<int> drawnHand = deal.hand;
    drawnHand.push_back(deal.drawn);
    oldMove.MakeAllPossible(oldRecords.Hand(drawnHand));
    newMove.MakeAllPossible(newRecords.Hand(drawnHand));
    ASSERT_EQ(Outcome(oldMove, oldRecords), Outcome(newMove, newRecords));
    const CardPtr oldDiscard = oldMove.backCard();
    const CardPtr newDiscard = newMove.backCard();
    ASSERT_EQ(oldDiscard ? oldDiscard->card_name : "", newDiscard ? newDiscard->card_name : "");
    ASSERT_EQ(Outcome(oldMove, oldRecords), Outcome(newMove, newRecords));
  }
}

}  // namespace
}  // namespace qm
