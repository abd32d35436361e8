/*
 * Converts between card records, card names and the bit numbers of a hand set, and counts or adds
 * up such sets. The loops over a set take its lowest bit, then clear it with cards &= cards - 1,
 * so they visit suits in lane order and values ascending.
 */
#include "gin/rules/GinCardBits.h"

#include <bit>

namespace qm::gin_bits {
namespace {

constexpr char kSuitLetters[] = {'L', 'K', 'C', 'F'};

}  // namespace

// The range check keeps a value inside its own lane. The nine of suit K is 1 * 16 + 9 = 25.
int BitOf(const CARD& card) {
  if (card.card_value < 1 || card.card_value > 13) return kNoCard;
  return static_cast<int>(card.card_type) * kLane + card.card_value;
}

// Cards outside the deck are dropped and duplicates merge into one bit, so Count can be lower than
// the list's length.
CardBits BitsOf(const CardList& cards) {
  CardBits bits = 0;
  for (const auto& card : cards) {
    const int bit = BitOf(*card);
    if (bit != kNoCard) bits |= Bit(bit);
  }
  return bits;
}

int Count(CardBits cards) {
  return std::popcount(cards);
}

int LowestBit(CardBits cards) {
  return cards ? std::countr_zero(cards) : kNoCard;
}

int DeadwoodOf(CardBits cards) {
  int sum = 0;
  for (; cards; cards &= cards - 1) sum += DeadwoodOf(std::countr_zero(cards));
  return sum;
}

std::string NameOf(int bit) {
  if (bit < 0 || bit >= 64 || !(kDeck & Bit(bit))) return {};
  return std::string(1, kSuitLetters[SuitOf(bit)]) + "-" + std::to_string(ValueOf(bit));
}

std::string NamesOf(CardBits cards) {
  std::string text;
  for (; cards; cards &= cards - 1) {
    if (!text.empty()) text += ' ';
    text += NameOf(std::countr_zero(cards));
  }
  return text;
}

int BitOfName(const std::string& name) {
  if (name.size() < 3 || name[1] != '-') return kNoCard;
  int suit = -1;
  for (int s = 0; s < 4; ++s) {
    if (name[0] == kSuitLetters[s]) suit = s;
  }
  if (suit < 0) return kNoCard;
  int value = 0;
  for (size_t i = 2; i < name.size(); ++i) {
    // Testing the value before the next digit is added stops long numbers before they can
    // overflow. "K-130" reaches 130 and fails the final range test; one more digit would be
    // refused here.
    if (name[i] < '0' || name[i] > '9' || value > 13) return kNoCard;
    value = value * 10 + (name[i] - '0');
  }
  return value >= 1 && value <= 13 ? suit * kLane + value : kNoCard;
}

}  // namespace qm::gin_bits
