/*
 * Turns a hand into the slots of a settlement row and adds up the points on its badges.
 */
#include "gin/round/RoundRowLayout.h"

#include "gin/rules/GinSettlement.h"

namespace qm {

std::vector<RoundCardSlot> RoundRowSlots(const CardList& hand) {
  std::vector<RoundCardSlot> slots;
  bool deadwoodBegun = false;
  for (const CardPtr& card : SettlementCardOrder(hand)) {
    const bool unmatched = card->group_no < 0;
    if (unmatched && !deadwoodBegun) {
      deadwoodBegun = true;
      // The gap goes in once, before the first unmatched card, and is left out when no meld
      // precedes it.
      if (!slots.empty()) slots.insert(slots.end(), kRoundRowSpacers, RoundCardSlot{});
    }
    RoundCardSlot slot;
    slot.card = card;
    slot.badge = unmatched;
    // Groups 0, 1 and 2 get tints 0, 1 and 0, so melds numbered in sequence alternate.
    slot.tint = unmatched ? -1 : card->group_no % 2;
    slot.points = unmatched ? card->deadwoodValue() : 0;
    slots.push_back(slot);
  }
  return slots;
}

int BadgePoints(const std::vector<RoundCardSlot>& slots) {
  int sum = 0;
  for (const auto& slot : slots) sum += slot.badge ? slot.points : 0;
  return sum;
}

}  // namespace qm
