#pragma once

#include <algorithm>

#include "core/cards/Card.h"

// Small questions about a group of cards shared by the Hazari rules.
namespace hazari_cards {

constexpr int kAceLow = 1;
constexpr int kAceHigh = 14;

inline bool HasValue(const CardList& cards, int value) {
  return std::any_of(cards.begin(), cards.end(),
                     [value](const CardPtr& card) { return card->card_value == value; });
}

}  // namespace hazari_cards
