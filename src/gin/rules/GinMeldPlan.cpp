#include "gin/rules/GinMeldPlan.h"

#include <bit>
#include <climits>

namespace qm::gin_bits {
namespace {

// Cards that would turn the two cards a and b (a < b) into a meld.
CardBits Completers(int a, int b) {
  if (ValueOf(a) == ValueOf(b)) return ColumnOf(ValueOf(a)) & ~Bit(a) & ~Bit(b);
  if (SuitOf(a) != SuitOf(b)) return 0;
  const int gap = b - a;
  if (gap == 2) return Bit(a + 1);
  if (gap != 1) return 0;
  // a - 1 and b + 1 stay in the lane; value 0 and 14 are never cards.
  return (Bit(a - 1) | Bit(b + 1)) & kDeck;
}

// Depth-first over the lowest card still open: it is unmatched, or it opens a run (every lower
// card of its suit is decided already) or joins a set of its value. Deadwood only grows down a
// branch, so a branch already above the best plan's deadwood is cut.
class PlanSearch {
 public:
  PlanSearch(CardBits hand, CardBits gone, bool ranked)
      : unavailable_(hand | gone), ranked_(ranked) {
    best_.deadwoodPoints = INT_MAX;
    Search(hand, 0);
  }

  const MeldPlan& best() const { return best_; }

 private:
  CardBits unavailable_;
  bool ranked_;  // false: only the deadwood matters
  MeldPlan current_;
  MeldPlan best_;

  void Search(CardBits open, int deadwoodSoFar) {
    if (deadwoodSoFar > best_.deadwoodPoints) return;
    if (!ranked_ && deadwoodSoFar == best_.deadwoodPoints) return;
    if (!open) return Leaf(deadwoodSoFar);
    const int low = std::countr_zero(open);
    const CardBits lowBit = Bit(low);
    const int runLength = std::countr_one(open >> low);
    for (int length = 3; length <= runLength; ++length) {
      TryMeld(open, ((CardBits{1} << length) - 1) << low, deadwoodSoFar);
    }
    const CardBits others = open & ColumnOf(ValueOf(low)) & ~lowBit;
    if (std::popcount(others) >= 2) TryMeld(open, lowBit | others, deadwoodSoFar);
    if (std::popcount(others) == 3) {
      for (CardBits rest = others; rest; rest &= rest - 1) {
        TryMeld(open, lowBit | (others & ~(rest & -rest)), deadwoodSoFar);  // a set of three
      }
    }
    current_.deadwood |= lowBit;
    Search(open & ~lowBit, deadwoodSoFar + DeadwoodOf(low));
    current_.deadwood &= ~lowBit;
  }

  void TryMeld(CardBits open, CardBits meld, int deadwoodSoFar) {
    if (current_.meldCount == MeldPlan::kMaxMelds) return;
    current_.melds[current_.meldCount++] = meld;
    Search(open & ~meld, deadwoodSoFar);
    --current_.meldCount;
  }

  void Leaf(int deadwood) {
    MeldPlan plan = current_;
    plan.deadwoodPoints = deadwood;
    plan.meldedCards = 0;
    for (int i = 0; i < plan.meldCount; ++i) plan.meldedCards += std::popcount(plan.melds[i]);
    if (ranked_) plan.drawPairs = DrawPairs(plan.deadwood, unavailable_);
    if (best_.deadwoodPoints == INT_MAX || BetterPlan(plan, best_)) best_ = plan;
  }
};

}  // namespace

bool BetterPlan(const MeldPlan& a, const MeldPlan& b) {
  if (a.deadwoodPoints != b.deadwoodPoints) return a.deadwoodPoints < b.deadwoodPoints;
  if (a.meldedCards != b.meldedCards) return a.meldedCards > b.meldedCards;
  return a.drawPairs > b.drawPairs;
}

int DrawPairs(CardBits unmatched, CardBits unavailable) {
  int pairs = 0;
  for (CardBits first = unmatched; first; first &= first - 1) {
    const int a = std::countr_zero(first);
    for (CardBits second = first & (first - 1); second; second &= second - 1) {
      if (Completers(a, std::countr_zero(second)) & ~unavailable) ++pairs;
    }
  }
  return pairs;
}

MeldPlan BestPlan(CardBits hand, CardBits gone) {
  return PlanSearch(hand & kDeck, gone, true).best();
}

int MinDeadwood(CardBits hand) {
  return PlanSearch(hand & kDeck, 0, false).best().deadwoodPoints;
}

int MinDeadwoodAfterDiscard(CardBits hand, int kept) {
  int best = INT_MAX;
  for (CardBits each = hand & kDeck; each; each &= each - 1) {
    const int bit = std::countr_zero(each);
    if (bit == kept) continue;
    const int deadwood = MinDeadwood(hand & ~Bit(bit));
    if (deadwood < best) best = deadwood;
  }
  return best == INT_MAX ? 0 : best;
}

namespace {

// Cards that share a value with a card of `hand`, or lie within two of one in its suit.
CardBits NeighboursOf(CardBits hand) {
  CardBits near = (hand << 1) | (hand << 2) | (hand >> 1) | (hand >> 2);
  for (int value = 1; value <= 13; ++value) {
    if (hand & ColumnOf(value)) near |= ColumnOf(value);
  }
  return near & kDeck & ~hand;
}

int HighestUnmatched(const MeldPlan& plan) {
  int highest = 0;
  for (CardBits each = plan.deadwood; each; each &= each - 1) {
    const int value = DeadwoodOf(std::countr_zero(each));
    if (value > highest) highest = value;
  }
  return highest;
}

}  // namespace

double ExpectedDeadwoodAfterDraw(CardBits hand, CardBits unseen) {
  unseen &= kDeck & ~hand;
  const int count = std::popcount(unseen);
  if (count == 0) return MinDeadwood(hand);
  const MeldPlan plan = BestPlan(hand);
  const int highest = HighestUnmatched(plan);
  const CardBits near = NeighboursOf(hand);
  long total = 0;
  for (CardBits each = unseen; each; each &= each - 1) {
    const int bit = std::countr_zero(each);
    if (near & Bit(bit)) {
      total += MinDeadwoodAfterDiscard(hand | Bit(bit));
    } else {
      // It melds with nothing: keep it only when it is lower than the highest unmatched card.
      const int value = DeadwoodOf(bit);
      total += plan.deadwoodPoints + value - (value > highest ? value : highest);
    }
  }
  return static_cast<double>(total) / count;
}

}  // namespace qm::gin_bits
