/*
 * Keeps the public record of a round: each pass, take, draw and discard updates the pile and the
 * per-player card sets, from which UnseenBy works out what one player cannot place.
 */
#include "gin/rules/GinSeenCards.h"

namespace qm::gin_bits {
namespace {

bool IsPlayer(int player) {
  return player >= 0 && player < GinSeenCards::kPlayers;
}

}  // namespace

void GinSeenCards::LayOpen(int bit) {
  pileSize = 0;
  gone = 0;
  openCard = kNoCard;
  if (bit != kNoCard) pile[pileSize++] = bit;
  openCard = bit;
}

void GinSeenCards::Pass(int player) {
  // A passed card counts as thrown although it stays open.
  if (IsPlayer(player) && openCard != kNoCard) threw[player] |= Bit(openCard);
}

void GinSeenCards::TakeOpen(int player) {
  if (!IsPlayer(player) || openCard == kNoCard) return;
  took[player] |= Bit(openCard);
  threw[player] &= ~Bit(openCard);
  ++takes[player];
  ++turns[player];
  if (pileSize > 0) --pileSize;
  // With a 5 under an open 9, taking the 9 opens the 5 again, so the 5 must leave gone.
  openCard = pileSize > 0 ? pile[pileSize - 1] : kNoCard;
  if (openCard != kNoCard) gone &= ~Bit(openCard);
}

void GinSeenCards::DrawStock(int player) {
  if (IsPlayer(player)) ++turns[player];
}

void GinSeenCards::Discard(int player, int bit) {
  if (openCard != kNoCard) gone |= Bit(openCard);
  if (pileSize < 52) pile[pileSize++] = bit;
  openCard = bit;
  if (!IsPlayer(player)) return;
  threw[player] |= Bit(bit);
  took[player] &= ~Bit(bit);
}

CardBits GinSeenCards::UnseenBy(int player, CardBits hand) const {
  CardBits known = hand | gone;
  if (openCard != kNoCard) known |= Bit(openCard);
  // A player's own takes need no exclusion here: they are in its hand until Discard clears them.
  for (int other = 0; other < kPlayers; ++other) {
    if (other != player) known |= took[other];
  }
  return kDeck & ~known;
}

}  // namespace qm::gin_bits
