// The coach's discard and its take-or-draw call against a plain exhaustive search: every subset
// of the hand that is a meld, every family of disjoint melds, and the completing cards of each
// unmatched pair found by trying every card of the deck.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <random>
#include <vector>

#include "gin/rules/GinCoach.h"

namespace qm::gin_bits {
namespace {

struct Card {
  int suit;
  int value;
  int bit() const { return suit * kLane + value; }
};

// Whether the cards (at most 13) are a set of one value or a run of one suit.
bool IsMeld(const Card* cards, int count) {
  if (count < 3) return false;
  bool sameValue = true;
  bool sameSuit = true;
  int low = 99;
  int high = 0;
  for (int i = 0; i < count; ++i) {
    sameValue = sameValue && cards[i].value == cards[0].value;
    sameSuit = sameSuit && cards[i].suit == cards[0].suit;
    low = std::min(low, cards[i].value);
    high = std::max(high, cards[i].value);
  }
  if (sameValue) return true;
  // Distinct cards of one suit spanning exactly count values are consecutive.
  return sameSuit && high - low + 1 == count;
}

std::vector<Card> FullDeck() {
  std::vector<Card> deck;
  for (int suit = 0; suit < 4; ++suit) {
    for (int value = 1; value <= 13; ++value) deck.push_back({suit, value});
  }
  return deck;
}

// For every two cards of the deck, the cards that make the three of them a meld.
class CompleterTable {
 public:
  CompleterTable() {
    const auto deck = FullDeck();
    for (const Card& a : deck) {
      for (const Card& b : deck) {
        CardBits completers = 0;
        for (const Card& c : deck) {
          const Card three[] = {a, b, c};
          if (c.bit() != a.bit() && c.bit() != b.bit() && a.bit() != b.bit() && IsMeld(three, 3))
            completers |= Bit(c.bit());
        }
        table_[a.bit()][b.bit()] = completers;
      }
    }
  }
  CardBits Of(int a, int b) const { return table_[a][b]; }

 private:
  std::array<std::array<CardBits, 64>, 64> table_{};
};

const CompleterTable& Completers() {
  static const CompleterTable table;
  return table;
}

struct Score {
  int deadwood = 0;
  int melded = 0;
  int pairs = 0;
};

bool Better(const Score& a, const Score& b) {
  if (a.deadwood != b.deadwood) return a.deadwood < b.deadwood;
  if (a.melded != b.melded) return a.melded > b.melded;
  return a.pairs > b.pairs;
}

std::vector<int> BitList(CardBits cards) {
  std::vector<int> bits;
  for (int bit = 0; bit < 64; ++bit) {
    if (cards & Bit(bit)) bits.push_back(bit);
  }
  return bits;
}

// Every subset of the hand that is a meld.
std::vector<CardBits> MeldsOf(CardBits hand) {
  const std::vector<int> bits = BitList(hand);
  const int n = static_cast<int>(bits.size());
  std::vector<CardBits> melds;
  Card cards[16];
  for (unsigned subset = 1; subset < (1u << n); ++subset) {
    int count = 0;
    CardBits meld = 0;
    for (int i = 0; i < n; ++i) {
      if (!(subset & (1u << i))) continue;
      cards[count++] = {bits[i] / kLane, bits[i] % kLane};
      meld |= Bit(bits[i]);
    }
    if (IsMeld(cards, count)) melds.push_back(meld);
  }
  return melds;
}

// The best score of `hand` over every family of disjoint melds among `melds`.
Score Exhaustive(CardBits hand, const std::vector<CardBits>& allMelds, CardBits gone) {
  std::vector<CardBits> melds;
  for (CardBits meld : allMelds) {
    if ((meld & hand) == meld) melds.push_back(meld);
  }
  Score best{1 << 20, 0, 0};
  auto visit = [&](auto&& self, size_t from, CardBits used) -> void {
    Score score;
    const CardBits unmatched = hand & ~used;
    int loose[16];
    int looseCount = 0;
    for (int bit = 0; bit < 64; ++bit) {
      if (unmatched & Bit(bit)) {
        loose[looseCount++] = bit;
        score.deadwood += std::min(bit % kLane, 10);
      } else if (used & Bit(bit)) {
        ++score.melded;
      }
    }
    if (score.deadwood <= best.deadwood) {
      for (int a = 0; a < looseCount; ++a) {
        for (int b = a + 1; b < looseCount; ++b) {
          if (Completers().Of(loose[a], loose[b]) & ~hand & ~gone) ++score.pairs;
        }
      }
      if (Better(score, best)) best = score;
    }
    for (size_t j = from; j < melds.size(); ++j) {
      if (!(melds[j] & used)) self(self, j + 1, used | melds[j]);
    }
  };
  visit(visit, 0, 0);
  return best;
}

// The exhaustive discard: best remaining score, then the higher card, then the lower suit.
int ExhaustiveDiscard(CardBits hand, CardBits gone, int kept) {
  const std::vector<CardBits> melds = MeldsOf(hand);
  int choice = kNoCard;
  Score best;
  for (int bit : BitList(hand)) {
    if (bit == kept) continue;
    const Score score = Exhaustive(hand & ~Bit(bit), melds, gone | Bit(bit));
    bool take = choice == kNoCard || Better(score, best);
    if (!take && !Better(best, score)) {
      const int value = ValueOf(choice);
      take = ValueOf(bit) > value || (ValueOf(bit) == value && SuitOf(bit) < SuitOf(choice));
    }
    if (take) {
      choice = bit;
      best = score;
    }
  }
  return choice;
}

CardBits BitsOfCards(const std::vector<Card>& cards) {
  CardBits bits = 0;
  for (const Card& c : cards) bits |= Bit(c.bit());
  return bits;
}

// Hands from the whole deck, or from a few suits and a short span of values so that runs
// crossing sets and several ways of melding are common; some seen discards as well.
class Dealer {
 public:
  explicit Dealer(uint32_t seed) : random_(seed) {}

  struct Deal {
    std::vector<Card> hand;
    Card open;
    CardBits gone = 0;
  };

  Deal Next(size_t size) {
    std::vector<Card> pool;
    const bool narrow = Pick(0, 1) == 0;
    const int suits = narrow ? Pick(1, 3) : 4;
    const int low = narrow ? Pick(1, 6) : 1;
    const int span = narrow ? Pick(5, 8) : 13;
    for (const Card& c : FullDeck()) {
      if (c.suit < suits && c.value >= low && c.value < low + span) pool.push_back(c);
    }
    if (pool.size() < size + 4) pool = FullDeck();
    std::shuffle(pool.begin(), pool.end(), random_);
    Deal deal;
    deal.hand.assign(pool.begin(), pool.begin() + static_cast<std::ptrdiff_t>(size));
    deal.open = pool[size];
    const int goneCount = Pick(0, 3);
    for (int i = 0; i < goneCount; ++i) deal.gone |= Bit(pool[size + 1 + i].bit());
    return deal;
  }

 private:
  std::mt19937 random_;
  int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
};

constexpr int kHandsPerSize = 50000;

TEST(CoachAgainstExhaustiveSearch, DiscardOfElevenCardHands) {
  Dealer dealer(20261230);
  for (int i = 0; i < kHandsPerSize; ++i) {
    const Dealer::Deal deal = dealer.Next(11);
    const CardBits hand = BitsOfCards(deal.hand);
    const int expected = ExhaustiveDiscard(hand, deal.gone, kNoCard);
    const DiscardChoice coach = BestDiscard(hand, deal.gone);
    ASSERT_EQ(NameOf(coach.discard), NameOf(expected))
        << "hand " << NamesOf(hand) << " gone " << NamesOf(deal.gone);
  }
}

// Ten cards and the open card: the call to take it or draw, and the discard after taking it
// (never the card just taken).
TEST(CoachAgainstExhaustiveSearch, TakeOrDrawAndDiscardOfTenCardHands) {
  Dealer dealer(7);
  int takes = 0;
  for (int i = 0; i < kHandsPerSize; ++i) {
    const Dealer::Deal deal = dealer.Next(10);
    const CardBits hand = BitsOfCards(deal.hand);
    const int open = deal.open.bit();
    const CardBits withOpen = hand | Bit(open);
    const Score now = Exhaustive(hand, MeldsOf(hand), deal.gone);
    const int discard = ExhaustiveDiscard(withOpen, deal.gone, open);
    const Score after =
        Exhaustive(withOpen & ~Bit(discard), MeldsOf(withOpen), deal.gone | Bit(discard));
    const bool take = after.deadwood < now.deadwood ||
                      (after.deadwood == now.deadwood && after.melded > now.melded);
    takes += take;

    GinSeenCards seen;
    seen.gone = deal.gone;
    seen.openCard = open;
    GinTurnView view;
    view.hand = hand;
    view.openCard = open;
    view.seen = &seen;
    const CoachAdvice advice = Advise(view);
    const std::string where = "hand " + NamesOf(hand) + " open " + NameOf(open);
    ASSERT_EQ(advice.pick, take ? CoachPick::TakeOpen : CoachPick::DrawStock) << where;
    if (take) {
      ASSERT_EQ(NameOf(advice.discard), NameOf(discard)) << where;
    }
    ASSERT_EQ(advice.plan.deadwoodPoints, take ? after.deadwood : now.deadwood) << where;
  }
  // Both answers occur often enough for the comparison to mean something.
  EXPECT_GT(takes, kHandsPerSize / 10);
  EXPECT_LT(takes, kHandsPerSize * 9 / 10);
}

}  // namespace
}  // namespace qm::gin_bits
