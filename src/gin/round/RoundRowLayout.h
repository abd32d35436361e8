#pragma once

#include <vector>

#include "core/cards/Card.h"

namespace qm {

// One place in a settlement row: a card, or an empty spacer between the melds and the deadwood.
struct RoundCardSlot {
  CardPtr card;        // null for a spacer
  bool badge = false;  // an unmatched card shows its deadwood points on a badge
  int tint = -1;       // meld cards alternate between tint 0 and 1 by group number; -1 none
  int points = 0;      // the badge's points: the card's deadwood value
  bool spacer() const { return card == nullptr; }
};

// The spacers that part the melds from the unmatched cards.
inline constexpr int kRoundRowSpacers = 2;

// A hand as its settlement row shows it: melds first (highest group number first, each ascending
// by value), then two spacers, then the unmatched cards with their badges. A hand with nothing on
// one side of that divide gets no spacers.
std::vector<RoundCardSlot> RoundRowSlots(const CardList& hand);

// The row's deadwood figure: the sum of its badges.
int BadgePoints(const std::vector<RoundCardSlot>& slots);

}  // namespace qm
