#pragma once

#include "gin/rules/GinCardBits.h"

namespace qm::gin_bits {

// What every seat at a Gin table sees of a round beyond its own hand: the open card, the discards
// under it, and per player the open cards it took and the cards it passed or threw. All of
// it is public; nothing here comes from a hidden card.
struct GinSeenCards {
  static constexpr int kPlayers = 3;

  int openCard = kNoCard;
  CardBits gone = 0;  // discards under the open card, out of reach unless the cards above go
  // The discard pile from the bottom; taking the open card shows the one under it.
  int pile[52] = {};
  int pileSize = 0;
  CardBits took[kPlayers] = {};
  CardBits threw[kPlayers] = {};
  int takes[kPlayers] = {};
  int turns[kPlayers] = {};  // draws and takes

  void LayOpen(int bit);
  void Pass(int player);
  void TakeOpen(int player);
  void DrawStock(int player);
  void Discard(int player, int bit);

  // Cards the player cannot place: neither in its hand, nor open, nor buried, nor taken by
  // another player. The stock and the other hands' unseen cards are among them.
  CardBits UnseenBy(int player, CardBits hand) const;
};

}  // namespace qm::gin_bits
