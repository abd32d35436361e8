/*
 * Sorts, sums and searches card lists for the rule code. The two ascending orders receive the list
 * by value, sort that copy and return it, while the group order rearranges the caller's vector in
 * place. The lambdas here dereference each card pointer, so a list must not hold null entries.
 */
#include "gin/rules/CardOrder.h"

#include <algorithm>
#include <numeric>

#include "core/cards/Deck.h"

namespace qm {

CardList OrderBySuitThenValue(CardList cards) {
  SortByValueColor(cards);
  return cards;
}

CardList OrderByValueThenSuit(CardList cards) {
  SortbyValue(cards);
  return cards;
}

CardList OrderByDescendingValue(const CardList& cards) {
  CardList ordered = cards;
  std::stable_sort(ordered.begin(), ordered.end(), [](const CardPtr& a, const CardPtr& b) {
    return a->card_value > b->card_value;
  });
  return ordered;
}

int ValueSum(const CardList& cards) {
  return std::accumulate(cards.begin(), cards.end(), 0,
                         [](int sum, const CardPtr& card) { return sum + card->card_value; });
}

// Each comparison adds up both groups again. An empty group sums to 0.
void OrderByDescendingSum(std::vector<CardList>& groups) {
  std::stable_sort(groups.begin(), groups.end(),
                   [](const CardList& a, const CardList& b) { return ValueSum(a) > ValueSum(b); });
}

bool ContainsName(const CardList& cards, const std::string& name) {
  return std::any_of(cards.begin(), cards.end(),
                     [&](const CardPtr& card) { return card->card_name == name; });
}

}  // namespace qm
