#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/cards/Card.h"
#include "hazari/rules/CardSortingUitility.h"

// A group number paired with its kind, either a Gin meld kind or a Hazari kind.
struct GroupTYPE {
  GroupTYPE(int number, GroupType type) : Number(number), Type(type) {}
  GroupTYPE(int number, HazariGroupType hazariType) : Number(number), Hazari_Type(hazariType) {}

  int Number = 0;
  GroupType Type = GroupType::None;
  HazariGroupType Hazari_Type = HazariGroupType::None;
};

// The Hazari table's rules over card lists, for the table controller to call. Aces count 14;
// any temporary ace-low rewrite is undone before a function returns.
namespace HazariRules {

// "Troy", "Color_run", ... as the kinds are named.
const char* HazariGroupTypeName(HazariGroupType kind);

// Runs and colour runs: the kinds whose leader follows the run rules.
bool IsRunKind(HazariGroupType kind);

// The kind of a group: its best three-card combination, `Indi` when there is none. Fewer than
// three cards are always `Indi`.
HazariGroupType GetSequenceType(const CardList& list);

// The group's value sum, an ace counting 14.
int getDeadWood(const CardList& list);
// Whether the group holds an ace, a queen and a king; or an ace, a two and a three.
bool isAQK(const CardList& list);
bool isA23(const CardList& list);

inline void ResetA14To1(const CardList& cards) {
  CardSortingUitility::ResetA14To1(cards);
}
inline void ResetA1To14(const CardList& cards) {
  CardSortingUitility::ResetA1To14(cards);
}

// The leader test for a group just played: sets `isHigh` on its cards when it takes the lead
// (clearing it everywhere else on the table), then appends it to `TableDeckCardList`.
void updateHighCardList(std::vector<CardList>& TableDeckCardList, const CardList& currentCard);

// The first played group holding an `isHigh` card, or an empty group.
CardList LeadingGroup(const std::vector<CardList>& TableDeckCardList);

// For each table card name, in order, whether the leading group holds a card of that name (the
// table tints those). No value when no group leads: the table then leaves its tints alone.
std::optional<std::vector<bool>> HighCardShadowMarks(
    const std::vector<CardList>& TableDeckCardList, const std::vector<std::string>& tableCardNames);

// Splits an ordered hand by position: groups of 3 with a final group of 4 (13 cards: 3, 3, 3, 4;
// 4 cards: 4). Marks every card with its 1-based `group_no` and its group's kind.
std::vector<CardList> ReArrangeGroup(const CardList& hand);

}  // namespace HazariRules
