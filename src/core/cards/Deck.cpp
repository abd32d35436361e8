/*
 * Builds shuffled decks, sorts hands and checks card names that arrive from outside. The sorts
 * work in place on shared card pointers, so they reorder a list without copying or changing a
 * card. Names from a call go through IsDeckCardName before CardsFromNames turns them into cards.
 */
#include "core/cards/Deck.h"

#include <algorithm>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace {

bool ByType(const CardPtr& a, const CardPtr& b) {
  return a->card_type < b->card_type;
}
bool ByValue(const CardPtr& a, const CardPtr& b) {
  return a->card_value < b->card_value;
}

// Orders cards that share `same` by `less`, keeping every other card where it is.
template <typename Same, typename Less>
void ExchangeWithin(CardList& cards, Same same, Less less) {
  // Swaps happen only between cards that match under same, so the groups keep their places. Values
  // 9, 5, 7 in one suit become 5, 9, 7 after the first pass and 5, 7, 9 after the second. The cost
  // is quadratic, which suits lists of deck size.
  for (size_t i = 0; i < cards.size(); ++i) {
    for (size_t j = i + 1; j < cards.size(); ++j) {
      if (same(*cards[i], *cards[j]) && less(*cards[j], *cards[i])) std::swap(cards[i], cards[j]);
    }
  }
}

}  // namespace

// Makes new CARD records on each call but shares the pictures. The result depends on the order the
// list arrives in as well as on the random source, so repeating a deck needs both to be the same.
CardList BuildShuffledDeck(std::vector<qm::PicturePtr>& originalCard) {
  CardList totalCards;
  ShuffleArray(originalCard);
  totalCards.reserve(originalCard.size());
  for (const auto& picture : originalCard) {
    auto card = std::make_shared<CARD>();
    card->card_sprite = picture;
    card->setCardDetail();
    totalCards.push_back(std::move(card));
  }
  ShuffleList(totalCards);
  return totalCards;
}

CardList& SortByValueColor(CardList& cards) {
  // std::sort leaves cards of one suit in no particular order, so the exchange pass must follow to
  // put their values in order.
  std::sort(cards.begin(), cards.end(), ByType);
  ExchangeWithin(
      cards, [](const CARD& a, const CARD& b) { return a.card_type == b.card_type; },
      [](const CARD& a, const CARD& b) { return a.card_value < b.card_value; });
  return cards;
}

CardList& SortCardTypeValue(CardList& cards) {
  return SortByValueColor(cards);
}

CardList& SortCardValueType(CardList& cards) {
  std::sort(cards.begin(), cards.end(), ByValue);
  ExchangeWithin(
      cards, [](const CARD& a, const CARD& b) { return a.card_value == b.card_value; },
      [](const CARD& a, const CARD& b) { return a.card_type < b.card_type; });
  return cards;
}

CardList& SortbyValue(CardList& cards) {
  std::sort(cards.begin(), cards.end(), ByType);
  // Must be the stable sort, since it keeps the suit order made above among equal values: F-5,
  // L-9, L-5 ends as L-5, F-5, L-9.
  std::stable_sort(cards.begin(), cards.end(), ByValue);
  return cards;
}

bool IsDeckCardName(const std::string& name) {
  if (name.size() < 3 || name.size() > 4 || name[1] != '-') return false;
  if (std::string("LKCF").find(name[0]) == std::string::npos) return false;
  const std::string digits = name.substr(2);
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    return false;
  }
  // Refuses "K-09", which would otherwise be a second spelling of "K-9". What is left has one or
  // two digits, so stoi can neither fail nor overflow.
  if (digits[0] == '0') return false;
  const int value = std::stoi(digits);
  return value >= 1 && value <= 13;
}

CardList CardsFromCallArgs(const nlohmann::json& args) {
  if (!args.is_array()) throw std::invalid_argument("expected a list of card names");
  // Unwraps one level of nesting only. An empty list is accepted and gives no cards.
  const nlohmann::json& names = (args.size() == 1 && args[0].is_array()) ? args[0] : args;
  std::vector<std::string> checked;
  checked.reserve(names.size());
  // All names are checked before a card is built. Repeated names are not refused, so the result
  // may hold the same card twice.
  for (const auto& name : names) {
    if (!name.is_string() || !IsDeckCardName(name.get<std::string>())) {
      throw std::invalid_argument("not a card name: " + name.dump());
    }
    checked.push_back(name.get<std::string>());
  }
  return CardsFromNames(checked);
}
