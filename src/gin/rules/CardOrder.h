#pragma once

#include "core/cards/Card.h"

namespace qm {

// Copies ordered like the deck's two sorts, so the Gin rules stand without the game state.
// Suit (L, K, C, F), then ascending value: the order of GS.SortByValueColor.
CardList OrderBySuitThenValue(const CardList& cards);
// Ascending value, then suit: the order of GS.SortbyValue.
CardList OrderByValueThenSuit(const CardList& cards);

// Highest card_value first; equal values keep their order.
CardList OrderByDescendingValue(const CardList& cards);

// Sum of card values, and groups ordered by it, highest first (equal sums keep their order).
int ValueSum(const CardList& cards);
void OrderByDescendingSum(std::vector<CardList>& groups);

bool ContainsName(const CardList& cards, const std::string& name);

}  // namespace qm
