#pragma once

#include <string>

#include "core/cards/Card.h"

namespace qm {

// The user's melds are exactly the chains of three or more adjacent cards of the hand as the
// user laid it out; the table never searches the hand for better melds.

struct UserHandCount {
  int deadwood = 0;
  // After a draw: the card a declaration discards. Empty when no card has been drawn.
  std::string declareDiscard;
};

// The meld scan over the hand in display order (left to right): resets every card's marks, then
// marks each run (same suit, values up by one) and set (equal values) of three or more adjacent
// cards with its meld number and kind. The first group to claim a card keeps it. Returns the
// number of melds.
int ArrangeUserCard(const CardList& handInOrder);

// The user's deadwood from the marks on the hand. After a draw (cardTaken) it leaves out the card
// a declaration would discard: the highest unmatched card or, when every card is in a meld, the
// highest card of a meld of four or more (so the rest stays melded), else the hand's last card.
UserHandCount SetUserDeadwood(const CardList& hand, bool cardTaken);

// The scan followed by the deadwood count, as the table does after every re-arrangement.
UserHandCount ClearReassign(const CardList& handInOrder, bool cardTaken);

// The hand order the sort button produces. SortAAA: by value, runs moved to the front first,
// then sets; SortA23: by suit, sets first, then runs. Melds of higher value sum come first; the
// cards left over follow in the first ordering.
CardList SortCards(const CardList& hand, SortType sortType);

// The sort type alternates with every sort.
SortType NextSortType(SortType sortType);

}  // namespace qm
