#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "core/cards/Card.h"
#include "hazari/rules/CardSortingUitility.h"

// One Hazari round as plain state: the deal, whose play is next, the groups on the table, the
// leader of the hand, the hand's winner and points. The table controller steps it and shows what
// it says; a whole game can be played with it alone.
namespace HazariRules {

constexpr int kSeats = 4;
constexpr int kHandCards = 13;
constexpr int kPlaysPerHand = 4;
constexpr int kHandsPerRound = 4;
constexpr int kPointsPerRound = 360;

using SeatScores = std::array<int, kSeats>;

// Ten to ace score 10 (an ace counts either way), two to nine 5.
int CardPoints(const CARD& card);
int HandPoints(const CardList& cards);

// Turn order is by increasing seat, wrapping from 3 to 0.
constexpr int NextSeat(int seat) {
  return (seat + 1) % kSeats;
}

// How many cards a hand of this size plays: its front three, or all of its last four.
constexpr size_t PlaySize(size_t handSize) {
  return handSize <= 4 ? handSize : 3;
}

struct HandWon {
  int winner = -1;
  int points = 0;
  CardList cards;  // every card of the hand, in play order
};

class HazariRound {
 public:
  // Deals the whole deck from its back, one card a seat, starting with firstSeat, who also
  // leads the first hand. The deck must hold 52 cards.
  HazariRound(CardList deck, int firstSeat);

  const CardList& hand(int seat) const { return hands_.at(static_cast<size_t>(seat)); }
  // Puts a seat's hand in the given order (the user's arrangement); false, and nothing changes,
  // unless `order` holds exactly the cards of that hand.
  bool Arrange(int seat, const CardList& order);
  // The automatic arrangement of a seat's hand (what the robots play, and the user's hand as
  // it is first shown).
  void AutoArrange(int seat, CardSortingUitility& sorting);

  int turnNumber() const { return turnNumber_; }
  // Plays begun in the hand: those made, and the one of a turn begun but not yet played.
  int COUNT() const { return COUNT_; }
  bool handComplete() const { return COUNT_ == kPlaysPerHand && !turnBegun_; }
  bool roundOver() const;
  const std::vector<CardList>& TableDeckCardList() const { return TableDeckCardList_; }
  // The seat whose group leads the hand so far, -1 before the first play.
  int leadingSeat() const;
  const SeatScores& playerScore() const { return playerScore_; }

  // The seat on turn begins its turn (a robot thinks a moment before it plays); it counts from
  // now. Play begins the turn itself when this was not called.
  void BeginTurn();
  // The seat on turn plays the front of its hand; the leader test runs over it and the turn
  // passes on. Returns the cards played, each marked with the seat in `_deckindex`.
  CardList Play();
  // The fourth play has been made: the leader takes every card on the table and its points,
  // and leads the next hand.
  HandWon ResolveHand();

 private:
  std::array<CardList, kSeats> hands_;
  std::vector<CardList> TableDeckCardList_;
  SeatScores playerScore_{};
  int turnNumber_ = 0;
  int COUNT_ = 0;
  bool turnBegun_ = false;
};

// Plays a round to its end with every seat's hand as it stands; the hands won, in order.
std::vector<HandWon> PlayOut(HazariRound& round);

}  // namespace HazariRules
