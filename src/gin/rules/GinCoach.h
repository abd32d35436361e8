#pragma once

#include <string>

#include "gin/rules/GinMeldPlan.h"
#include "gin/rules/GinSeenCards.h"

namespace qm::gin_bits {

// What a player sees on its turn: its own hand and what the table shows. No hidden card is in it.
struct GinTurnView {
  CardBits hand = 0;
  int openCard = kNoCard;
  bool openCardPhase = false;  // the first open card: take it or pass
  bool mustDraw = false;       // the phase has run out: the stock only
  bool cardTaken = false;      // drawn already: one card more than the hand size, to discard
  int takenCard = kNoCard;     // the open card taken this turn
  int knockLimit = 10;         // 0: gin only
  int stockCount = 0;
  int player = 0;
  int totalPlayer = 2;
  const GinSeenCards* seen = nullptr;

  CardBits Gone() const { return seen ? seen->gone : 0; }
  CardBits Unseen() const;
};

// The best discard of a hand holding the drawn card: the one whose remaining hand has the better
// plan (BetterPlan: lowest deadwood, most melded cards, most pairs that can still meld; the
// discard itself counts as out of reach), ties going to the higher card, then to the lower suit.
// `kept` (kNoCard: none) is never chosen.
struct DiscardChoice {
  int discard = kNoCard;
  MeldPlan plan;  // of the hand without the discard
};
DiscardChoice BestDiscard(CardBits hand, CardBits gone, int kept = kNoCard);

// Whether a declaration with this deadwood is wise: gin always; a knock within the limit, asking
// for less deadwood the more open cards the other seats have taken.
bool KnockIsWise(int deadwood, const GinTurnView& view);

enum class CoachPick { TakeOpen, DrawStock, Pass, None };  // None: drawn already

struct CoachAdvice {
  CoachPick pick = CoachPick::None;
  // After a draw, the card to discard; when the advice is to take the open card, the discard
  // that follows it. kNoCard otherwise.
  int discard = kNoCard;
  // The hand the advice leads to (after the discard), or the hand as it stands before a draw.
  MeldPlan plan;
  bool knockAllowed = false;
  bool ginAllowed = false;
  bool knockWise = false;
};

// Take the open card only when taking it and discarding at best lowers the deadwood, or keeps it
// with more cards melded; otherwise draw (pass, while the first open card may be passed).
CoachAdvice Advise(const GinTurnView& view);

// The advice in the words of the hint panel, one line per point.
std::string AdviceText(const CoachAdvice& advice, const GinTurnView& view);

// "7 of Hearts" style names for the hint: suit L hearts, K spades, C diamonds, F clubs.
std::string SpokenCard(int bit);

}  // namespace qm::gin_bits
