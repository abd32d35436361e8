#pragma once

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "core/cards/Card.h"
#include "engine/core/Random.h"
#include "engine/resources/Picture.h"

// Shuffles in place: each position i swaps with a uniformly drawn position in [i, n).
template <typename T>
void ShuffleArray(std::vector<T>& items) {
  const size_t n = items.size();
  for (size_t i = 0; i < n; ++i) {
    auto offset = static_cast<size_t>(std::floor(qm::Random::Value() * static_cast<double>(n - i)));
    const size_t r = std::min(i + offset, n - 1);  // Value() < 1, the clamp only guards rounding
    std::swap(items[i], items[r]);
  }
}

// Shuffles the tail in place. The element at index 0 takes part in no swap and stays put; the
// deck built by BuildShuffledDeck is random already from the picture shuffle.
template <typename T>
void ShuffleList(std::vector<T>& items) {
  const int count = static_cast<int>(items.size());
  int n = count;
  while (n > 1) {
    --n;
    const int k = qm::Random::Range(n, count);
    std::swap(items[k], items[n]);
  }
}

// A fresh shuffled deck, one CARD per picture. Shuffles `originalCard` itself first, so the
// caller's picture order changes as well (the next deal starts from that order).
CardList BuildShuffledDeck(std::vector<qm::PicturePtr>& originalCard);

// Suit, then value; the two names are the same operation. In place, returns `cards`.
CardList& SortByValueColor(CardList& cards);
CardList& SortCardTypeValue(CardList& cards);
// Value, then suit L, K, C, F. In place, returns `cards`.
CardList& SortbyValue(CardList& cards);
CardList& SortCardValueType(CardList& cards);

// True for the 52 deck names: suit letter L, K, C or F, a hyphen, a value 1 to 13.
bool IsDeckCardName(const std::string& name);

// The card list of a driver call: either ["K-9", "L-3"] or [["K-9", "L-3"]]. Every name must be
// a deck name; throws std::invalid_argument otherwise.
CardList CardsFromCallArgs(const nlohmann::json& args);

// Registers the card rules with the automation driver's call registry.
void RegisterCardCalls();
