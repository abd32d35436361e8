#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "core/cards/Card.h"
#include "hazari/rules/HazariLog.h"

namespace hazari_test {

// Cards from "L-1 K-12 ...". Aces are raised to 14 as they stand at the table once a hand has
// been arranged, unless `acesHigh` is false (a freshly dealt ace).
inline CardList Cards(const std::string& text, bool acesHigh = true) {
  std::istringstream in(text);
  std::vector<std::string> names;
  for (std::string name; in >> name;) names.push_back(name);
  CardList cards = CardsFromNames(names);
  for (const auto& card : cards) {
    if (acesHigh && card->card_value == 1) card->card_value = 14;
  }
  return cards;
}

// The 52 cards in suit order, aces low as dealt unless `acesHigh`.
inline CardList FullDeck(bool acesHigh = false) {
  std::string text;
  for (const char* suit : {"L", "K", "C", "F"}) {
    for (int value = 1; value <= 13; ++value)
      text += std::string(suit) + "-" + std::to_string(value) + " ";
  }
  return Cards(text, acesHigh);
}

inline std::string Names(const CardList& cards) {
  std::string text;
  for (const auto& card : cards) text += (text.empty() ? "" : " ") + card->card_name;
  return text;
}

// "L-5 K-5 C-5 | F-9 F-10 F-11"
inline std::string Groups(const std::vector<CardList>& groups) {
  std::string text;
  for (const auto& group : groups) text += (text.empty() ? "" : " | ") + Names(group);
  return text;
}

inline bool NoAceLow(const CardList& cards) {
  for (const auto& card : cards) {
    if (card->card_value == 1) return false;
  }
  return true;
}

// Collects the diagnostic lines written while it lives.
class LogCapture {
 public:
  LogCapture() {
    SetHazariLogSink([this](const std::string& line) { lines.push_back(line); });
  }
  ~LogCapture() { SetHazariLogSink(nullptr); }
  std::vector<std::string> lines;
};

}  // namespace hazari_test
