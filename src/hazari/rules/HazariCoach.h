#pragma once

#include <string>
#include <vector>

#include "core/cards/Card.h"

// The coach at the Hazari arrangement: the split of a 13-card hand into three groups of three and
// a last group of four that gives the groups the best chances, and each group's kind.
namespace HazariRules {

// A group's chance to lead one hand against a group drawn at random from the deck: the share of
// all groups of its size that the leader test ranks below it (half of those it ties with). Kind
// first, then the value sum with aces 14, an A-K-Q above every run and A-2-3 counted by its sum.
double GroupStrength(const CardList& group);

// The group kind by the same fast test the search uses; equals GetSequenceType for every group
// of three or four cards.
HazariGroupType QuickGroupKind(const CardList& group);

struct HazariHint {
  std::vector<CardList> groups;  // three groups of three, strongest first, then the four
  std::vector<HazariGroupType> kinds;
  double score = 0;  // the sum over the groups of the chance to beat three others
  // The hand in that order, for laying it out.
  CardList Order() const;
};

// The score an arrangement (groups of 3, 3, 3, 4 in play order) earns.
double ArrangementScore(const std::vector<CardList>& groups);

// What the hint calls a kind: "Trio", "Pure run", "Run", "Colour", "Pair", "High card".
const char* HazariGroupLabel(HazariGroupType kind);

// "Trio | Pure run | Colour | Pair + 1": the hint's kinds, the last group's fourth card counted.
std::string HintText(const HazariHint& hint);

// Searches every split of the 13 cards; an empty hint for a hand of another size.
HazariHint BestArrangement(const CardList& hand);

}  // namespace HazariRules
