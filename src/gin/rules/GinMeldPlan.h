#pragma once

#include "gin/rules/GinCardBits.h"

// The best melding of a Gin hand, searched over every way of laying it out (a card in a run may
// instead serve in a set), as the coach and the Expert robot meld. The table's own finders
// (Gin_RobotMove runs first, the user's adjacent chains) stay as they are.
namespace qm::gin_bits {

struct MeldPlan {
  static constexpr int kMaxMelds = 4;  // eleven cards hold at most three melds
  CardBits melds[kMaxMelds] = {};
  int meldCount = 0;
  CardBits deadwood = 0;
  int deadwoodPoints = 0;
  int meldedCards = 0;
  // Pairs of unmatched cards that one more card would make a meld, counting only pairs for which
  // such a card can still come (it is neither held nor among the `gone` cards).
  int drawPairs = 0;
};

// Lower deadwood first, then more cards in melds, then more pairs that can still become melds.
bool BetterPlan(const MeldPlan& a, const MeldPlan& b);

// The unmatched pairs of `unmatched` that a card outside `unavailable` would complete.
int DrawPairs(CardBits unmatched, CardBits unavailable);

// The best plan of `hand`; `gone` are cards known to be out of reach (buried in the discard
// pile), which only the draw-pair count looks at. Hands of up to 13 cards.
MeldPlan BestPlan(CardBits hand, CardBits gone = 0);

// The lowest deadwood of `hand`: BestPlan's first key alone, a little faster.
int MinDeadwood(CardBits hand);

// The lowest deadwood left after discarding one card of `hand` other than `kept` (kNoCard: any).
int MinDeadwoodAfterDiscard(CardBits hand, int kept = kNoCard);

// The deadwood `hand` can expect after drawing one of `unseen` (each as likely) and discarding
// at best. A card that joins no card of the hand is worked out without a search.
double ExpectedDeadwoodAfterDraw(CardBits hand, CardBits unseen);

}  // namespace qm::gin_bits
