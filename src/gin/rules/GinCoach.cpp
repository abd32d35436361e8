/*
 * Works out the advice for a player's turn and puts it into words. Advise compares melding plans,
 * through BestDiscard whenever a card has to go, and then judges gin and knock by the deadwood of
 * the plan it settled on. AdviceText builds its three lines from that result and the same view, so
 * both must belong to the same moment of the turn. Nothing is kept between calls.
 */
#include "gin/rules/GinCoach.h"

#include <algorithm>
#include <bit>

namespace qm::gin_bits {
namespace {

// A discard of equal plan is better when it is the higher card, then the lower suit.
bool PreferredDiscard(int a, int b) {
  if (ValueOf(a) != ValueOf(b)) return ValueOf(a) > ValueOf(b);
  return SuitOf(a) < SuitOf(b);
}

// Open cards taken by the seats other than the viewer. Without a record of seen cards the count is
// 0, which leaves the knock limit unreduced in KnockIsWise.
int TakesOfOthers(const GinTurnView& view) {
  if (!view.seen) return 0;
  int takes = 0;
  for (int p = 0; p < view.totalPlayer && p < GinSeenCards::kPlayers; ++p) {
    if (p != view.player) takes += view.seen->takes[p];
  }
  return takes;
}

}  // namespace

// Without a record, only the hand and the open card count as known, so earlier discards still
// appear among the unseen cards.
CardBits GinTurnView::Unseen() const {
  if (seen) return seen->UnseenBy(player, hand);
  CardBits known = hand;
  if (openCard != kNoCard) known |= Bit(openCard);
  return kDeck & ~known;
}

DiscardChoice BestDiscard(CardBits hand, CardBits gone, int kept) {
  DiscardChoice best;
  for (CardBits each = hand & kDeck; each; each &= each - 1) {
    const int bit = std::countr_zero(each);
    if (bit == kept) continue;
    // The candidate is added to the gone cards so that the remaining hand gets no credit for a
    // pair that only this card would complete.
    const MeldPlan plan = BestPlan(hand & ~Bit(bit), gone | Bit(bit));
    // The first candidate always wins, since a default plan has 0 deadwood and could not be
    // beaten. After that, the card preference decides only when neither plan is better than the
    // other.
    const bool better = best.discard == kNoCard || BetterPlan(plan, best.plan) ||
                        (!BetterPlan(best.plan, plan) && PreferredDiscard(bit, best.discard));
    if (better) best = {bit, plan};
  }
  return best;
}

bool KnockIsWise(int deadwood, const GinTurnView& view) {
  if (deadwood == 0) return true;
  if (deadwood > view.knockLimit) return false;
  // Without laying off a defender rarely undercuts, so any knock within the limit pays; only
  // once the others have taken more than two open cards (each take suggests a meld) does every
  // further take ask for two points less.
  const int wiseLimit = view.knockLimit - 2 * std::max(0, TakesOfOthers(view) - 2);
  return deadwood <= wiseLimit;
}

CoachAdvice Advise(const GinTurnView& view) {
  CoachAdvice advice;
  const CardBits gone = view.Gone();
  if (view.cardTaken) {
    // A card taken from the open pile is passed as the one to keep, so it is never advised as the
    // discard of the same turn. After a stock draw takenCard is kNoCard and every card may go.
    const DiscardChoice choice = BestDiscard(view.hand, gone, view.takenCard);
    advice.discard = choice.discard;
    advice.plan = choice.plan;
  } else {
    advice.plan = BestPlan(view.hand, gone);
    advice.pick = view.openCardPhase && !view.mustDraw ? CoachPick::Pass : CoachPick::DrawStock;
    if (view.openCard != kNoCard && !view.mustDraw) {
      // The hand is tried with the open card added and one other card removed, so both plans
      // compared below cover hands of equal size. Equal deadwood and equal melded cards leave the
      // open card where it is, whatever the draw pairs say.
      const DiscardChoice after = BestDiscard(view.hand | Bit(view.openCard), gone, view.openCard);
      const bool lowers = after.plan.deadwoodPoints < advice.plan.deadwoodPoints;
      const bool meldsMore = after.plan.deadwoodPoints == advice.plan.deadwoodPoints &&
                             after.plan.meldedCards > advice.plan.meldedCards;
      if (lowers || meldsMore) {
        advice.pick = CoachPick::TakeOpen;
        advice.discard = after.discard;
        advice.plan = after.plan;
      }
    }
  }
  const int deadwood = advice.plan.deadwoodPoints;
  advice.ginAllowed = deadwood == 0;
  // A limit of 0 rules out the knock even at 0 deadwood; ginAllowed covers that hand, and
  // knockWise is then true as well.
  advice.knockAllowed = view.knockLimit > 0 && deadwood <= view.knockLimit;
  advice.knockWise = (advice.ginAllowed || advice.knockAllowed) && KnockIsWise(deadwood, view);
  return advice;
}

std::string SpokenCard(int bit) {
  static const char* const kValues[] = {"",  "Ace", "2", "3",  "4",    "5",     "6",
                                        "7", "8",   "9", "10", "Jack", "Queen", "King"};
  static const char* const kSuits[] = {"Hearts", "Spades", "Diamonds", "Clubs"};
  if (bit < 0 || !(kDeck & Bit(bit))) return {};
  return std::string(kValues[ValueOf(bit)]) + " of " + kSuits[SuitOf(bit)];
}

namespace {

std::string PickLine(const CoachAdvice& advice, const GinTurnView& view) {
  switch (advice.pick) {
    case CoachPick::TakeOpen:
      return "Take the open card (" + SpokenCard(view.openCard) + "), then discard the " +
             SpokenCard(advice.discard) + ".";
    case CoachPick::DrawStock:
      return "Draw from the stock.";
    case CoachPick::Pass:
      return "Pass the open card.";
    case CoachPick::None:
      break;
  }
  // Reached for CoachPick::None, when the card has already been drawn and only the discard is left
  // to name.
  return "Discard the " + SpokenCard(advice.discard) + ".";
}

// "Q♥ Q♠ Q♦": a meld as the card faces show it.
std::string FacesOf(CardBits cards) {
  static const char* const kRanks[] = {"",  "A", "2", "3",  "4", "5", "6",
                                       "7", "8", "9", "10", "J", "Q", "K"};
  static const char* const kSuits[] = {"\u2665", "\u2660", "\u2666", "\u2663"};
  std::string text;
  for (; cards; cards &= cards - 1) {
    const int bit = std::countr_zero(cards);
    text += (text.empty() ? "" : " ") + std::string(kRanks[ValueOf(bit)]) + kSuits[SuitOf(bit)];
  }
  return text;
}

std::string MeldLine(const MeldPlan& plan) {
  std::string line = "Melds:";
  if (plan.meldCount == 0) line += " none";
  for (int i = 0; i < plan.meldCount; ++i) line += (i ? " | " : " ") + FacesOf(plan.melds[i]);
  return line + ". Deadwood " + std::to_string(plan.deadwoodPoints) + ".";
}

// The order of the tests matters: gin is announced before the limit is looked at, and a gin-only
// round is reported before a knock could be called "not yet" allowed.
std::string DeclareLine(const CoachAdvice& advice, const GinTurnView& view) {
  if (advice.ginAllowed) return "Gin is allowed: go gin.";
  if (view.knockLimit == 0) return "Only gin ends this round.";
  if (!advice.knockAllowed)
    return "Knock: not yet (limit " + std::to_string(view.knockLimit) + ").";
  return advice.knockWise ? "Knock: allowed and wise." : "Knock: allowed, but wait for less.";
}

}  // namespace

std::string AdviceText(const CoachAdvice& advice, const GinTurnView& view) {
  return PickLine(advice, view) + "\n" + MeldLine(advice.plan) + "\n" + DeclareLine(advice, view);
}

}  // namespace qm::gin_bits
