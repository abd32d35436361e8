#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/cards/Card.h"
#include "core/state/GameEnums.h"
#include "gin/rules/GinSettlement.h"
#include "gin/rules/Gin_RobotMove.h"

// One Gin round as plain state: the deal, the hands, the stock, the open pile, whose turn, the
// knock limit and the declaration. A table steps it and shows what it says; the robots choose
// through the same actions as the user, so a whole round can be played with it alone.
//
// Player numbers: 0 is the user, whose melds are the runs and sets of adjacent cards in the order
// the user laid the hand out; 1 and 2 are robots, whose melds the meld finder picks.
namespace qm {

enum class GinPhase {
  Dealing,       // the cards go out one at a time (DealNext)
  Opening,       // the deal is out; the open card is turned next (TurnOpenCard), then Start
  BetweenTurns,  // a turn has ended; BeginTurn starts the next
  Draw,          // on turn: take the open card, draw, pass in the open-card phase, or declare
  Discard,       // holding the drawn card: discard one, or declare (which discards for the seat)
  Discarded,     // has discarded: knock or gin with the ten cards kept, or pass to end the turn
  Declared,      // a seat knocked or went gin: the round is to be scored
  StockEmpty,    // the stock ran out before anyone declared: the round counts for nothing
};

enum class GinActionKind { TakeOpenCard, DrawStock, Pass, Discard, Knock, Gin };

// "take", "draw", "pass", "discard", "knock", "gin".
const char* ActionName(GinActionKind kind);

struct GinAction {
  GinActionKind kind = GinActionKind::Pass;
  // Discard: the card thrown. Knock or Gin while holding a drawn card: the card the declaration
  // throws (the one the deadwood count leaves out); empty otherwise.
  std::string card;

  bool operator==(const GinAction&) const = default;
};

class GinRound {
 public:
  static constexpr int kUser = 0;

  struct Dealt {
    int player = 0;
    CardPtr card;
  };

  // A round of mode for two or three players, dealt from the back of deck starting with
  // firstDealt. Throws std::invalid_argument for a table it cannot deal.
  GinRound(GameMode mode, int players, CardList deck, int firstDealt);

  // ---- the deal ----
  // The next card of the deal goes to its owner; the last one ends the Dealing phase.
  Dealt DealNext();
  // After the deal: the robots' hands are sorted and their melds marked (a declaration before a
  // robot's first turn counts its deadwood from them), the first open card is turned from the
  // stock and sets the knock limit and the doubling. Returns the open card.
  CardPtr TurnOpenCard();
  // Play begins with firstPlayer's turn (BeginTurn).
  void Start(int firstPlayer);

  // ---- turns ----
  // The turn of the player after the last one begins, or the first turn after Start; false,
  // with the phase StockEmpty, when the stock has run out. The open-card phase ends when the turn
  // returns to the first player with nobody having taken the open card: that player must draw.
  bool BeginTurn();

  // What the player on turn may do now; empty outside the Draw, Discard and Discarded phases.
  std::vector<GinAction> LegalActions() const;
  bool IsLegal(const GinAction& action) const;
  // Applies a legal action of the player on turn; throws std::logic_error for any other. Returns
  // the card that moved: taken, drawn or discarded (a robot's discard lies on the pile as a
  // fresh card, without the marks of its analysis); null for a pass or a declaration that throws
  // nothing.
  CardPtr Apply(const GinAction& action);

  // The robot on turn chooses among its legal actions as the table's robots always have: in the
  // open-card phase it passes unless the open card lowers its unmatched sum, then takes or draws;
  // it discards its highest unmatched card; after the discard, within the knock limit, it goes
  // gin at deadwood 0 and otherwise knocks unless every reason to knock fails. rollD10 (uniform
  // 0 to 9) is called only when that choice depends on it. Throws std::logic_error on the user's
  // turn or outside a turn.
  GinAction ChooseRobotAction(int userTotalPlay, const std::function<int()>& rollD10);

  // ---- the user's arrangement ----
  // Puts a player's hand in the given order; false, and nothing changes, unless order holds
  // exactly the cards of that hand.
  bool Arrange(int player, const CardList& order);
  // The meld scan over the user's hand as it lies: marks its melds of adjacent cards, from which
  // the user's deadwood is counted. Returns the number of melds. The table runs it once a
  // re-arrangement has settled, not while a card is being dragged through the hand.
  int MarkUserMelds();

  // ---- set-up ----
  // A table laid out by hand (a test's, a stored round's): these cards in place of a player's
  // hand or of the stock. The caller keeps the 52 cards whole.
  void ReplaceHand(int player, CardList cards) { handOf(player) = std::move(cards); }
  void ReplaceStock(CardList cards) { stock_ = std::move(cards); }

  // ---- reading ----
  GinPhase phase() const { return phase_; }
  GameMode mode() const { return mode_; }
  int players() const { return players_; }
  const CardList& hand(int player) const;
  const CardList& stock() const { return stock_; }
  const CardList& openPile() const { return openPile_; }
  // The top of the open pile; null before the first open card.
  CardPtr openCard() const;
  // The player on turn (also between turns: the one whose turn ended), -1 before the first turn.
  int turn() const { return turn_; }
  int firstTurn() const { return firstTurn_; }
  int turnsBegun() const { return turnsBegun_; }
  bool openCardPhase() const { return openCardPhase_; }
  // The player on turn holds a drawn card.
  bool cardTaken() const { return phase_ == GinPhase::Discard; }
  int knockLimit() const { return knockLimit_; }
  bool doubled() const { return doubled_; }
  // A player's deadwood as the table counts it now: the user's from the marks of the last scan
  // (leaving out the card a declaration would throw while holding a drawn card), a robot's from
  // its last analysis.
  int deadwood(int player) const;
  // While the user holds a drawn card: the card a declaration would throw; empty otherwise.
  std::string declareDiscard() const;
  int declarer() const { return declarer_; }
  bool declaredGin() const { return declaredGin_; }
  // The declared round as the settlement scores it.
  RoundScoreInput ScoreInput() const;

  // The meld finder the robots' analyses run on (their marks stay on the shared card records).
  Gin_RobotMove& robotMove() { return robotMove_; }

 private:
  CardList& handOf(int player);
  void AddDeclarations(std::vector<GinAction>& actions) const;
  CardPtr TakeInto(CardPtr card);
  CardPtr Discard(const std::string& name);
  void Declare(bool gin);
  void EndTurn();

  GameMode mode_;
  int players_;
  GinPhase phase_ = GinPhase::Dealing;
  std::vector<CardList> hands_;
  CardList stock_;
  CardList openPile_;
  int dealNext_ = 0;  // who receives the next card of the deal
  int toDeal_ = 0;
  int turn_ = -1;
  int firstTurn_ = 0;
  int turnsBegun_ = 0;
  bool started_ = false;
  bool openCardPhase_ = true;
  bool mustDraw_ = false;
  int knockLimit_ = 10;
  bool doubled_ = false;
  int declarer_ = -1;
  bool declaredGin_ = false;
  Gin_RobotMove robotMove_;
};

// The running totals of a match of rounds to a target.
class GinMatchPoints {
 public:
  GinMatchPoints(int players, int64_t target);
  // A match under way: these totals, by player.
  GinMatchPoints(std::vector<int64_t> totals, int64_t target);

  int players() const { return static_cast<int>(totals_.size()); }
  int64_t total(int player) const { return totals_.at(static_cast<size_t>(player)); }
  int64_t target() const { return target_; }
  // Scores a declared round into the totals (only the winner gains) and returns its scoring.
  // Throws std::logic_error for a round that was not declared.
  RoundScore Settle(const GinRound& round) { return Settle(round.ScoreInput()); }
  // The same for a round as the settlement counted it; throws std::invalid_argument for a round
  // that does not fit the match.
  RoundScore Settle(const RoundScoreInput& round);
  // The player who reached the target, -1 while the match goes on.
  int winner() const { return winner_; }
  bool over() const { return winner_ >= 0; }

 private:
  std::vector<int64_t> totals_;
  int64_t target_;
  int winner_ = -1;
};

}  // namespace qm
