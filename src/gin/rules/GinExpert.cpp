#include "gin/rules/GinExpert.h"

#include <bit>

namespace qm::gin_bits {
namespace {

// Discards further than this above the lowest deadwood are not weighed at all.
constexpr int kDiscardWindow = 3;
// Points of deadwood one unit of danger is worth.
constexpr double kDangerWeight = 1.0;
// A meld the next seat could make with the discard counts this much, one with a card it took
// one more: only what it showed says much.
constexpr double kOpenMeldDanger = 0.1;
// Taking must beat the draw's expected deadwood by this much: a take also shows the others a
// meld.
constexpr double kTakeMargin = 0.5;

int NextSeat(const GinTurnView& view) {
  return (view.player + 1) % (view.totalPlayer > 0 ? view.totalPlayer : 2);
}

// How much a possible meld of the card with `partners` counts for the next seat.
double MeldWeight(CardBits partners, CardBits reachable, const GinSeenCards* seen, int next) {
  if ((partners & reachable) != partners) return 0;
  double weight = kOpenMeldDanger;
  if (seen && next < GinSeenCards::kPlayers) {
    if (partners & seen->took[next]) weight += 1;
    if (partners & seen->threw[next]) weight *= 0.5;
  }
  return weight;
}

}  // namespace

double DiscardDanger(int bit, const GinTurnView& view) {
  const CardBits reachable = kDeck & ~view.hand & ~view.Gone();
  const int next = NextSeat(view);
  const GinSeenCards* seen = view.seen;
  double danger = 0;
  const CardBits column = ColumnOf(ValueOf(bit)) & ~Bit(bit);
  for (CardBits pairs = column; pairs; pairs &= pairs - 1) {
    for (CardBits second = pairs & (pairs - 1); second; second &= second - 1) {
      danger += MeldWeight((pairs & -pairs) | (second & -second), reachable, seen, next);
    }
  }
  const int value = ValueOf(bit);
  const int runs[3][2] = {{-2, -1}, {-1, 1}, {1, 2}};
  for (const auto& run : runs) {
    if (value + run[0] < 1 || value + run[1] > 13) continue;
    danger += MeldWeight(Bit(bit + run[0]) | Bit(bit + run[1]), reachable, seen, next);
  }
  if (seen && next < GinSeenCards::kPlayers && (seen->threw[next] & column)) danger *= 0.5;
  return danger;
}

RobotPick ExpertPick(const GinTurnView& view) {
  const RobotPick decline =
      view.openCardPhase && !view.mustDraw ? RobotPick::Pass : RobotPick::DrawStock;
  if (view.openCard == kNoCard || view.mustDraw) return decline;
  const int taking = MinDeadwoodAfterDiscard(view.hand | Bit(view.openCard), view.openCard);
  const double drawing = ExpectedDeadwoodAfterDraw(view.hand, view.Unseen());
  return taking + kTakeMargin < drawing ? RobotPick::TakeOpen : decline;
}

int ExpertDiscard(const GinTurnView& view) {
  int deadwoods[64];
  int lowest = 1 << 20;
  for (CardBits each = view.hand & kDeck; each; each &= each - 1) {
    const int bit = std::countr_zero(each);
    if (bit == view.takenCard) continue;
    deadwoods[bit] = MinDeadwood(view.hand & ~Bit(bit));
    if (deadwoods[bit] < lowest) lowest = deadwoods[bit];
  }
  const CardBits unseen = view.Unseen();
  int best = kNoCard;
  double bestScore = 0;
  for (CardBits each = view.hand & kDeck; each; each &= each - 1) {
    const int bit = std::countr_zero(each);
    if (bit == view.takenCard || deadwoods[bit] > lowest + kDiscardWindow) continue;
    const CardBits kept = view.hand & ~Bit(bit);
    const double score = 0.5 * deadwoods[bit] +
                         0.5 * ExpectedDeadwoodAfterDraw(kept, unseen & ~Bit(bit)) +
                         kDangerWeight * DiscardDanger(bit, view);
    const bool better = best == kNoCard || score < bestScore ||
                        (score == bestScore && ValueOf(bit) > ValueOf(best));
    if (better) {
      best = bit;
      bestScore = score;
    }
  }
  return best;
}

GinDeclaration ExpertDeclaration(const GinTurnView& view) {
  const int deadwood = MinDeadwood(view.hand);
  if (deadwood == 0) return GinDeclaration::Gin;
  if (view.knockLimit == 0 || deadwood > view.knockLimit) return GinDeclaration::None;
  return KnockIsWise(deadwood, view) ? GinDeclaration::Knock : GinDeclaration::None;
}

}  // namespace qm::gin_bits
