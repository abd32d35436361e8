/*
 * Steps a round from deal to last hand. Each turn is begun, then played: the front cards move from
 * the seat's hand to the table and the leader test marks the leading group. After four plays
 * ResolveHand must run before another turn can begin; it pays the leader, clears the table and
 * gives that seat the next lead.
 */
#include "hazari/rules/HazariRound.h"

#include <algorithm>
#include <numeric>
#include <stdexcept>

#include "hazari/rules/HazariRules.h"

namespace HazariRules {

// A full deck holds 20 cards worth 10 and 32 worth 5, which makes the 360 points of a round.
int CardPoints(const CARD& card) {
  return (card.card_value >= 10 || card.card_value == 1) ? 10 : 5;
}

int HandPoints(const CardList& cards) {
  return std::accumulate(cards.begin(), cards.end(), 0,
                         [](int sum, const CardPtr& card) { return sum + CardPoints(*card); });
}

HazariRound::HazariRound(CardList deck, int firstSeat) : turnNumber_(firstSeat) {
  if (deck.size() != static_cast<size_t>(kSeats * kHandCards))
    throw std::invalid_argument("a Hazari round is dealt from a full deck of 52 cards");
  if (firstSeat < 0 || firstSeat >= kSeats) throw std::invalid_argument("no such seat");
  int seat = firstSeat;
  while (!deck.empty()) {
    hands_[static_cast<size_t>(seat)].push_back(deck.back());
    deck.pop_back();
    seat = NextSeat(seat);
  }
}

bool HazariRound::Arrange(int seat, const CardList& order) {
  CardList& current = hands_.at(static_cast<size_t>(seat));
  // The size test must come first: this form of is_permutation assumes the second range is at
  // least as long as the first.
  if (order.size() != current.size() ||
      !std::is_permutation(order.begin(), order.end(), current.begin()))
    return false;
  current = order;
  return true;
}

void HazariRound::AutoArrange(int seat, CardSortingUitility& sorting) {
  CardList& current = hands_.at(static_cast<size_t>(seat));
  if (current.size() != static_cast<size_t>(kHandCards)) return;  // only a full hand is arranged
  // Sort empties the list it is given, so it works on a copy.
  CardList consumed = current;
  current = sorting.Sort(consumed);
}

bool HazariRound::roundOver() const {
  // After the last play the hands are empty but the table is not; the round ends only once that
  // hand is resolved.
  return TableDeckCardList_.empty() &&
         std::all_of(hands_.begin(), hands_.end(), [](const CardList& h) { return h.empty(); });
}

int HazariRound::leadingSeat() const {
  const CardList leader = LeadingGroup(TableDeckCardList_);
  return leader.empty() ? -1 : leader.front()->_deckindex;
}

void HazariRound::BeginTurn() {
  if (turnBegun_) throw std::logic_error("the turn has begun already");
  if (handComplete()) throw std::logic_error("the hand is complete: resolve it first");
  if (hands_[static_cast<size_t>(turnNumber_)].empty())
    throw std::logic_error("the seat on turn has no cards left");
  turnBegun_ = true;
  // Counted at the start of the turn, so the count is already 4 while the fourth seat thinks;
  // handComplete therefore also checks `turnBegun_`.
  COUNT_ += 1;
}

CardList HazariRound::Play() {
  if (!turnBegun_) BeginTurn();
  turnBegun_ = false;
  CardList& from = hands_[static_cast<size_t>(turnNumber_)];
  const auto take = static_cast<std::ptrdiff_t>(PlaySize(from.size()));
  CardList played(from.begin(), from.begin() + take);
  from.erase(from.begin(), from.begin() + take);
  // leadingSeat reads the winner back from this mark.
  for (const auto& card : played) card->_deckindex = turnNumber_;
  updateHighCardList(TableDeckCardList_, played);
  turnNumber_ = NextSeat(turnNumber_);
  return played;
}

HandWon HazariRound::ResolveHand() {
  if (!handComplete()) throw std::logic_error("the hand is not complete");
  HandWon won;
  // The winner must be read before the table is cleared.
  won.winner = leadingSeat();
  for (const auto& group : TableDeckCardList_)
    won.cards.insert(won.cards.end(), group.begin(), group.end());
  won.points = HandPoints(won.cards);
  playerScore_[static_cast<size_t>(won.winner)] += won.points;
  turnNumber_ = won.winner;
  TableDeckCardList_.clear();
  COUNT_ = 0;
  return won;
}

// Can start mid-round, but not on a complete, unresolved hand: Play would throw.
std::vector<HandWon> PlayOut(HazariRound& round) {
  std::vector<HandWon> hands;
  while (!round.roundOver()) {
    round.Play();
    if (round.handComplete()) hands.push_back(round.ResolveHand());
  }
  return hands;
}

}  // namespace HazariRules
