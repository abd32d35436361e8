#pragma once

#include "core/cards/Card.h"

namespace qm {

// Sorted copies, for finders that must leave the caller's list as it is.
// Suit (L, K, C, F), then ascending value: SortByValueColor.
CardList OrderBySuitThenValue(CardList cards);
// Ascending value, then suit: SortbyValue.
CardList OrderByValueThenSuit(CardList cards);

// Highest card_value first; equal values keep their order.
CardList OrderByDescendingValue(const CardList& cards);

// Sum of card values, and groups ordered by it, highest first (equal sums keep their order).
int ValueSum(const CardList& cards);
void OrderByDescendingSum(std::vector<CardList>& groups);

bool ContainsName(const CardList& cards, const std::string& name);

}  // namespace qm
