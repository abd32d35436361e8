#pragma once

#include <array>
#include <memory>
#include <optional>
#include <random>
#include <vector>

#include "core/state/GameEnums.h"
#include "gin/rules/GinCoach.h"
#include "gin/rules/GinSettlement.h"
#include "gin/rules/Gin_RobotMove.h"

// Whole Gin matches between seat policies, in process and without a table: for weighing the
// robots and the coach against each other. The round follows the table's order of play: the deal
// from the first player, the open-card phase, draw and discard, a declaration after the discard,
// no laying off, a void round when the stock runs out.
namespace qm::gin_bits {

// One seat's choices. A user seat may not take the first open card once the open-card phase has
// run out; a robot seat may, as at the table.
class GinSeatPolicy {
 public:
  virtual ~GinSeatPolicy() = default;
  virtual bool IsUser() const { return false; }
  virtual RobotPick Pick(const GinTurnView& view) = 0;
  virtual int Discard(const GinTurnView& view) = 0;
  virtual GinDeclaration Declare(const GinTurnView& view) = 0;
  // The deadwood the settlement counts for this seat's hand, as the seat lays its melds.
  virtual int SettledDeadwood(CardBits hand) { return MinDeadwood(hand); }
};

// The robot of the table: Gin_RobotMove's runs-first analysis and the table's knock rule, with
// its roll drawn from the match's random stream.
std::unique_ptr<GinSeatPolicy> MakeClassicPolicy(std::mt19937& random, int userTotalPlay);
std::unique_ptr<GinSeatPolicy> MakeExpertPolicy();
// A user who follows the coach's every advice and knocks when the coach calls it wise.
std::unique_ptr<GinSeatPolicy> MakeCoachPolicy();

struct GinRoundState {
  static constexpr int kMaxPlayers = 3;
  int totalPlayer = 2;
  std::array<CardBits, kMaxPlayers> hands{};
  std::vector<int> stock;  // the top is the back
  GinSeenCards seen;
  int knockLimit = 10;
  bool doubled = false;
  int firstTurn = 0;
  int turn = 0;        // player on turn
  int turnsBegun = 0;  // COUNT
  bool openCardPhase = true;
};

// Deals from a deck (the top is the back) as the table does: hand cards one at a time from
// `first`, then the first open card.
GinRoundState DealRound(std::vector<int> deck, int first, int totalPlayer, GameMode mode);

// What the player on turn sees at the start of its turn.
GinTurnView ViewOf(const GinRoundState& round, int player, bool user);

struct GinRoundResult {
  bool voided = false;  // the stock ran out
  int declarer = -1;
  RoundScore score;
};

// One turn of the player on turn; a result once the round ends (a declaration or a void round).
std::optional<GinRoundResult> PlayTurn(GinRoundState& round,
                                       const std::vector<GinSeatPolicy*>& seats);
GinRoundResult PlayRound(GinRoundState& round, const std::vector<GinSeatPolicy*>& seats);

struct GinMatchResult {
  int winner = -1;
  int rounds = 0;
  std::vector<int64_t> totals;
};

// Plays rounds until a round's winner reaches `target`; the first player of each round is drawn
// from `random`, as is each deal.
GinMatchResult PlayMatch(const std::vector<GinSeatPolicy*>& seats, GameMode mode, int target,
                         std::mt19937& random);

}  // namespace qm::gin_bits
