#pragma once

#include <sstream>
#include <string>
#include <vector>

#include "core/cards/Card.h"

namespace qm::test {

// "L-5 K-9" to fresh card records.
inline CardList Hand(const std::string& text) {
  std::istringstream words(text);
  std::vector<std::string> names;
  for (std::string name; words >> name;) names.push_back(name);
  return CardsFromNames(names);
}

inline std::string Names(const CardList& cards) {
  std::string text;
  for (const auto& card : cards) text += (text.empty() ? "" : " ") + card->card_name;
  return text;
}

// One word per card: "P0" in run 0, "T1" in set 1, "-" in no meld.
inline std::string Marks(const CardList& cards) {
  std::string text;
  for (const auto& card : cards) {
    std::string mark = "-";
    if (card->card_group_type == GroupType::Pure) mark = "P" + std::to_string(card->group_no);
    if (card->card_group_type == GroupType::Trio) mark = "T" + std::to_string(card->group_no);
    text += (text.empty() ? "" : " ") + mark;
  }
  return text;
}

}  // namespace qm::test
