#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/cards/Card.h"

namespace qm {

// The Gin meld finder and the robot's judgement. One instance serves every robot at a table and
// the user's deadwood count; it keeps only working lists between calls, plus the meld marks
// (group_no, card_group_type) it leaves on the shared card records.
class Gin_RobotMove {
 public:
  CardList tmpList;                // the hand last evaluated
  std::vector<CardList> sequence;  // result of the last PureSequeces or Trios
  CardList RoboCards;              // cards left outside any meld by the last analysis

  // Every maximal run of three or more cards of one suit with consecutive values (no wrap from
  // king to ace); suits in the order C, F, L, K, each run ascending.
  std::vector<CardList> PureSequeces(const CardList& list);

  // Every group of two or more cards of equal value, ascending by value.
  std::vector<CardList> Trios(const CardList& list);

  // Marks the melds of a hand, runs first: a card in a run is never used in a set. Leaves the
  // unmatched cards in RoboCards. A card counts once: later cards of the same suit and value are
  // passed over.
  void MakeAllRoboPossibleSequence(const CardList& list);

  // Analyses a robot's hand: tmpList = the hand without duplicates, then the analysis above.
  void MakeAllPossible(const CardList& hand);

  // Sum of the deadwood values of the cards marked as in no meld.
  static int DeawoodPoint(const CardList& cards);

  // The same without the highest unmatched card, whose name goes to tmpCard: the card a
  // declaration after a draw would discard. With no unmatched card the result is 0 and tmpCard
  // is left as it was.
  static int AfterCardTakeDeawoodPoint(const CardList& cards, std::string& tmpCard);

  // True: draw from the stock; false: take the open card, which the robot does only when the
  // open card lowers its unmatched sum. The marks of the analysis with the open card stay.
  bool RobotChooseCard(const CardList& hand, const CardPtr& openCard);

  // The discard after MakeAllPossible on the hand holding the new card: the unmatched card of
  // highest value, else the last card in suit-and-value order (the hand is then re-analysed
  // without it). Null for an empty hand.
  CardPtr backCard();

 private:
  CardList distinct_;  // working list, kept for its capacity

  // Marks the melds of cards already free of duplicates whose bits are held; fills RoboCards.
  void MarkDistinct(const CardList& distinct, uint64_t held);
};

enum class GinDeclaration { None, Knock, Gin };

// What a robot knows when it decides, after its discard, whether to declare.
struct RobotDeclarationContext {
  int deadwood = 0;
  int targetDeadwood = 0;  // the knock limit of the round
  int userTotalPlay = 0;   // Gin games the user has started
  int stockCount = 0;      // cards left in the stock
};

// roll is a uniform integer from 0 to 9. A robot within the limit holds back only when every
// reason to knock fails: a low roll, an experienced user, a mid-sized stock and a deadwood below
// half the limit.
GinDeclaration DecideRobotDeclaration(const RobotDeclarationContext& context, int roll);
// The same, calling rollD10 (uniform 0 to 9) only when the decision depends on the roll, so a
// seeded source advances only then.
GinDeclaration DecideRobotDeclaration(const RobotDeclarationContext& context,
                                      const std::function<int()>& rollD10);

enum class RobotPick { Pass, DrawStock, TakeOpen };

// During the open-card phase a robot that would draw passes instead.
RobotPick RobotTurnPick(bool wantsDraw, bool openCardPhase);

}  // namespace qm
