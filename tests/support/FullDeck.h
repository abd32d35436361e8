#pragma once

#include <string>
#include <vector>

#include "core/cards/Card.h"

namespace testsupport {

// The 52 cards in the order L-1 .. L-13, K-1 .. K-13, C-1 .. C-13, F-1 .. F-13.
inline CardList FullDeck() {
  std::vector<std::string> names;
  for (const char* suit : {"L", "K", "C", "F"})
    for (int value = 1; value <= 13; ++value)
      names.push_back(std::string(suit) + "-" + std::to_string(value));
  return CardsFromNames(names);
}

}  // namespace testsupport
