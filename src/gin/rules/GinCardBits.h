#pragma once

#include <cstdint>
#include <string>

#include "core/cards/Card.h"

// A Gin hand as a bit set: one bit per card, bit 16 * suit + value (suits L, K, C, F; values 1 to
// 13). Runs of one suit are runs of bits, and a value's four cards are one bit in each 16-bit
// lane, so the coach and the robots search hands without touching card records.
namespace qm::gin_bits {

using CardBits = uint64_t;

constexpr int kLane = 16;
constexpr int kNoCard = -1;
constexpr CardBits kOneOfEachSuit = 0x0001000100010001ull;
// Values 1 to 13 in each suit.
constexpr CardBits kDeck = 0x3FFEull * kOneOfEachSuit;

constexpr CardBits Bit(int bit) {
  return CardBits{1} << bit;
}
constexpr int ValueOf(int bit) {
  return bit & (kLane - 1);
}
constexpr int SuitOf(int bit) {
  return bit / kLane;
}
constexpr int DeadwoodOf(int bit) {
  return ValueOf(bit) < 10 ? ValueOf(bit) : 10;
}
// The four cards of a value.
constexpr CardBits ColumnOf(int value) {
  return kOneOfEachSuit << value;
}

// kNoCard for a card outside the deck.
int BitOf(const CARD& card);
CardBits BitsOf(const CardList& cards);
int Count(CardBits cards);
int LowestBit(CardBits cards);
int DeadwoodOf(CardBits cards);

// "K-9" for the nine of spades.
std::string NameOf(int bit);
// "K-9 L-3", lowest bit first.
std::string NamesOf(CardBits cards);
// kNoCard for a name outside the deck.
int BitOfName(const std::string& name);

}  // namespace qm::gin_bits
