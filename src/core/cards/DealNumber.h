#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/cards/Card.h"
#include "engine/resources/Picture.h"

// Deal numbers: every round's deck is the shuffle of one number, so a deal can be replayed and
// anyone can check that it was not arranged. The mapping, which README.md documents:
//  1. Start from the 52 names in the order L-1 .. L-13, K-1 .. K-13, C-1 .. C-13, F-1 .. F-13.
//  2. Seed the standard 64-bit Mersenne Twister (std::mt19937_64) with the deal number.
//  3. For i from 51 down to 1: take the next output x, u = (x >> 11) * 2^-53, j = floor(u * (i+1)),
//     swap positions i and j.
//  4. The result is the dealing order: position 0 leaves the stock first.
// The same number also seeds the app's random source as the round begins, so the robots decide
// the same way when the user makes the same moves.
namespace deals {

inline constexpr uint32_t kFirstDeal = 1;
inline constexpr uint32_t kLastDeal = 999'999'999;

bool IsDealNumber(int64_t number);
// Reads a typed deal number: digits only (spaces and commas ignored), within the range.
bool ParseDealNumber(const std::string& text, uint32_t& number);

// The 52 card names of the deal in dealing order.
std::vector<std::string> DealingOrder(uint32_t deal);

// The deck of the deal as the table holds it: the stock is dealt from the back, so the first
// card of DealingOrder is the last of this list. Each card takes its picture by name from
// `pictures` (a name without a picture gets none).
CardList BuildDealDeck(uint32_t deal, const std::vector<qm::PicturePtr>& pictures);

}  // namespace deals
