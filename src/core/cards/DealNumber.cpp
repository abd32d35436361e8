/*
 * Maps a deal number to a fixed order of the 52 cards and builds the table's deck from it. Typed
 * text passes through ParseDealNumber, the number seeds the shuffle in DealingOrder, and
 * BuildDealDeck reverses that order and attaches pictures. The deck has 52 cards even when
 * pictures are absent.
 */
#include "core/cards/DealNumber.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <utility>

namespace deals {

bool IsDealNumber(int64_t number) {
  return number >= kFirstDeal && number <= kLastDeal;
}

// Writes number only on success, so the caller's value survives a refused text.
bool ParseDealNumber(const std::string& text, uint32_t& number) {
  int64_t value = 0;
  int digits = 0;
  for (char c : text) {
    if (c == ' ' || c == ',') continue;
    // Nine digits are enough for kLastDeal and keep value far from overflow. Leading zeros count
    // too, so "0000000001" is refused.
    if (c < '0' || c > '9' || ++digits > 9) return false;
    value = value * 10 + (c - '0');
  }
  if (digits == 0 || !IsDealNumber(value)) return false;
  number = static_cast<uint32_t>(value);
  return true;
}

std::vector<std::string> DealingOrder(uint32_t deal) {
  std::vector<std::string> names;
  names.reserve(52);
  for (char suit : {'L', 'K', 'C', 'F'})
    for (int value = 1; value <= 13; ++value)
      names.push_back(std::string(1, suit) + "-" + std::to_string(value));
  std::mt19937_64 source(deal);
  for (size_t i = names.size() - 1; i > 0; --i) {
    // The top 53 bits fit a double exactly and give u in [0, 1); with i = 51 and u = 0.5, j is 26.
    // The standard distributions and std::shuffle may differ between libraries, so using them here
    // could change which deck a number stands for.
    const double u = static_cast<double>(source() >> 11) * 0x1.0p-53;
    const auto j = static_cast<size_t>(std::floor(u * static_cast<double>(i + 1)));
    std::swap(names[i], names[std::min(j, i)]);
  }
  return names;
}

CardList BuildDealDeck(uint32_t deal, const std::vector<qm::PicturePtr>& pictures) {
  std::map<std::string, qm::PicturePtr> byName;
  // Null pictures are passed over; if two share a name, the later one wins.
  for (const auto& picture : pictures)
    if (picture) byName[picture->name()] = picture;
  std::vector<std::string> order = DealingOrder(deal);
  std::reverse(order.begin(), order.end());
  CardList deck;
  deck.reserve(order.size());
  for (const std::string& name : order) {
    auto it = byName.find(name);
    if (it == byName.end()) {
      deck.push_back(CARD::FromName(name));
      continue;
    }
    auto card = std::make_shared<CARD>();
    card->card_sprite = it->second;
    card->setCardDetail();
    deck.push_back(std::move(card));
  }
  return deck;
}

}  // namespace deals
