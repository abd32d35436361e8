/*
 * Plays whole Gin matches between seat policies without a screen. PlayMatch shuffles and deals,
 * PlayRound repeats PlayTurn until it yields a result, and each turn asks one policy for a pick, a
 * discard and a declaration, in that order. The policies decide from a GinTurnView, while
 * GinRoundState holds the real hands and stock and is changed only by the functions here. The
 * seats are plain pointers, so the caller must keep the policies alive throughout the match.
 */
#include "gin/rules/GinPolicyMatch.h"

#include <algorithm>
#include <bit>
#include <stdexcept>

#include "gin/rules/GinExpert.h"
#include "gin/rules/GinTable.h"

namespace qm::gin_bits {
namespace {

constexpr int kMaxRounds = 500;  // a match of void rounds only would never end

// Card records of the whole deck, for the robot's list-based analysis.
class DeckRecords {
 public:
  // Bit numbers outside the deck keep a null record, so only deck bits may be looked up. Lists
  // made by ListOf share these records rather than copying them.
  DeckRecords() {
    for (int bit = 0; bit < 64; ++bit) {
      if (kDeck & Bit(bit)) records_[bit] = CARD::FromName(NameOf(bit));
    }
  }
  CardList ListOf(CardBits cards) const {
    CardList list;
    for (; cards; cards &= cards - 1) list.push_back(records_[std::countr_zero(cards)]);
    return list;
  }
  const CardPtr& Record(int bit) const { return records_[bit]; }

 private:
  CardPtr records_[64];
};

// Plays by the list-based robot rules, translating bit sets to card lists for Gin_RobotMove. It
// keeps a reference to the random generator, which must outlive the policy, and reuses one move_
// object, so each analysis must run just before its result is read.
class ClassicPolicy : public GinSeatPolicy {
 public:
  ClassicPolicy(std::mt19937& random, int userTotalPlay)
      : random_(random), userTotalPlay_(userTotalPlay) {}

  RobotPick Pick(const GinTurnView& view) override {
    const CardPtr open = view.openCard == kNoCard ? nullptr : deck_.Record(view.openCard);
    const bool wantsDraw = move_.RobotChooseCard(deck_.ListOf(view.hand), open);
    return RobotTurnPick(wantsDraw, view.openCardPhase);
  }
  int Discard(const GinTurnView& view) override {
    // The analysis must come first, because backCard() is read from the object it has just worked
    // on. The result is dereferenced, so it has to be a card.
    move_.MakeAllPossible(deck_.ListOf(view.hand));
    return BitOf(*move_.backCard());
  }
  GinDeclaration Declare(const GinTurnView& view) override {
    RobotDeclarationContext context;
    context.deadwood = SettledDeadwood(view.hand);
    context.targetDeadwood = view.knockLimit;
    context.userTotalPlay = userTotalPlay_;
    context.stockCount = view.stockCount;
    // The number from 0 to 9 is drawn only if the decision calls for it. The generator may be
    // shared with the shuffles, so an extra or missing call would change the later course of a
    // seeded match.
    return DecideRobotDeclaration(
        context, [this] { return std::uniform_int_distribution<int>(0, 9)(random_); });
  }
  // Uses the robot's own melding instead of the best-plan search, so the figure can be higher than
  // MinDeadwood for the same hand. PlayTurn and Settle both rely on it.
  int SettledDeadwood(CardBits hand) override {
    move_.MakeAllPossible(deck_.ListOf(hand));
    return Gin_RobotMove::DeawoodPoint(move_.tmpList);
  }

 private:
  std::mt19937& random_;
  int userTotalPlay_;
  DeckRecords deck_;
  Gin_RobotMove move_;
};

// Keeps no state and does not override SettledDeadwood, so its hands are settled by the figure of
// the base class.
class ExpertPolicy : public GinSeatPolicy {
 public:
  RobotPick Pick(const GinTurnView& view) override { return ExpertPick(view); }
  int Discard(const GinTurnView& view) override { return ExpertDiscard(view); }
  GinDeclaration Declare(const GinTurnView& view) override { return ExpertDeclaration(view); }
};

// Plays the user's seat by following the hint advice. IsUser() returns true, so ViewOf applies the
// user's rule when the open-card phase runs out. Advice is worked out afresh for each question,
// from the view as it stands then.
class CoachPolicy : public GinSeatPolicy {
 public:
  bool IsUser() const override { return true; }
  RobotPick Pick(const GinTurnView& view) override {
    switch (Advise(view).pick) {
      case CoachPick::TakeOpen:
        return RobotPick::TakeOpen;
      case CoachPick::Pass:
        return RobotPick::Pass;
      case CoachPick::DrawStock:
      case CoachPick::None:
        break;
    }
    return RobotPick::DrawStock;
  }
  int Discard(const GinTurnView& view) override { return Advise(view).discard; }
  GinDeclaration Declare(const GinTurnView& view) override {
    const CoachAdvice advice = Advise(view);
    if (advice.ginAllowed) return GinDeclaration::Gin;
    return advice.knockAllowed && advice.knockWise ? GinDeclaration::Knock : GinDeclaration::None;
  }
};

// The reverse of BitOf for a deck bit. Only suit and value are set, so the record is meant for
// rules that look at nothing else.
CARD CardOfBit(int bit) {
  CARD card;
  card.card_type = static_cast<CardType>(SuitOf(bit));
  card.card_value = ValueOf(bit);
  return card;
}

// The back of the vector is the top of the stock. The caller must make sure a card is left, since
// back() on an empty vector is undefined.
int PopStock(GinRoundState& round) {
  const int bit = round.stock.back();
  round.stock.pop_back();
  return bit;
}

GinRoundResult Settle(GinRoundState& round, const std::vector<GinSeatPolicy*>& seats, int declarer,
                      bool gin) {
  RoundScoreInput input;
  for (int p = 0; p < round.totalPlayer; ++p) {
    input.deadwoods.push_back(seats[p]->SettledDeadwood(round.hands[p]));
  }
  input.declarer = declarer;
  // Every seat's deadwood comes from its own policy, so a declared gin counts as gin only if the
  // declarer's figure is 0; otherwise the round is scored as a knock.
  input.gin = gin && input.deadwoods[declarer] == 0;
  input.doubled = round.doubled;
  GinRoundResult result;
  result.declarer = declarer;
  result.score = ScoreRound(input);
  return result;
}

}  // namespace

std::unique_ptr<GinSeatPolicy> MakeClassicPolicy(std::mt19937& random, int userTotalPlay) {
  return std::make_unique<ClassicPolicy>(random, userTotalPlay);
}

std::unique_ptr<GinSeatPolicy> MakeExpertPolicy() {
  return std::make_unique<ExpertPolicy>();
}

std::unique_ptr<GinSeatPolicy> MakeCoachPolicy() {
  return std::make_unique<CoachPolicy>();
}

// Deals from the back of the deck, one card at a time, then turns up the next card. That card must
// be popped after the hands are dealt, as it fixes the knock limit and the doubling for the round.
// The deck needs at least one card more than all hands together. It is passed by value, so the
// caller's copy stays whole.
GinRoundState DealRound(std::vector<int> deck, int first, int totalPlayer, GameMode mode) {
  if (totalPlayer < 2 || totalPlayer > GinRoundState::kMaxPlayers)
    throw std::invalid_argument("a Gin table seats two or three players");
  GinRoundState round;
  round.totalPlayer = totalPlayer;
  round.stock = std::move(deck);
  const int dealt = HandSize(totalPlayer) * totalPlayer;
  for (int i = 0; i < dealt; ++i) {
    round.hands[DealtCardOwner(first, i, totalPlayer)] |= Bit(PopStock(round));
  }
  const int open = PopStock(round);
  const CARD openCard = CardOfBit(open);
  round.knockLimit = KnockLimit(mode, openCard);
  round.doubled = IsDoubledRound(mode, openCard);
  round.seen.LayOpen(open);
  round.firstTurn = first;
  round.turn = first;
  return round;
}

// Builds what one seat may see. The view points at round.seen instead of copying it, so it must
// not outlive the round and it reflects later changes to that record, whereas the hand and the
// other fields are copies that must be refreshed by hand.
GinTurnView ViewOf(const GinRoundState& round, int player, bool user) {
  GinTurnView view;
  view.hand = round.hands[player];
  view.openCard = round.seen.openCard;
  view.knockLimit = round.knockLimit;
  view.stockCount = static_cast<int>(round.stock.size());
  view.player = player;
  view.totalPlayer = round.totalPlayer;
  view.seen = &round.seen;
  const bool expired =
      round.openCardPhase && OpenCardPhaseExpires(round.turnsBegun, player, round.firstTurn);
  // The table ends the phase for a robot at that turn (it may still take the card) and makes
  // the user draw.
  view.openCardPhase = round.openCardPhase && !expired;
  view.mustDraw = user && expired;
  // For the user, both flags are set when the phase has run out, and callers treat mustDraw as the
  // stronger one. A robot at that turn gets neither flag, so it can take the open card or draw but
  // is not offered a pass.
  if (view.mustDraw) view.openCardPhase = true;
  return view;
}

namespace {

// The seat's pick as the table allows it: a draw in the open-card phase is a pass, and with the
// phase run out (for the user) or no open card only the stock remains.
RobotPick AllowedPick(RobotPick pick, const GinTurnView& view) {
  // This test must exclude mustDraw, or a user whose phase has run out would pass again instead of
  // reaching the next line, which turns any pick into a draw.
  if (view.openCardPhase && !view.mustDraw && pick == RobotPick::DrawStock) return RobotPick::Pass;
  if (view.mustDraw || view.openCard == kNoCard) return RobotPick::DrawStock;
  return pick;
}

// The seat takes the open card or draws; the view then shows the hand holding it.
void TakeOrDraw(GinRoundState& round, int p, RobotPick pick, GinTurnView& view) {
  round.openCardPhase = false;
  view.takenCard = kNoCard;
  if (pick == RobotPick::TakeOpen) {
    // The open card is read before the record is told of the take, and view.openCard is read again
    // afterwards, so the view follows whatever the record then shows.
    view.takenCard = round.seen.openCard;
    round.hands[p] |= Bit(round.seen.openCard);
    round.seen.TakeOpen(p);
  } else {
    round.hands[p] |= Bit(PopStock(round));
    round.seen.DrawStock(p);
  }
  view.hand = round.hands[p];
  view.openCard = round.seen.openCard;
  view.cardTaken = true;
  view.openCardPhase = false;
  view.mustDraw = false;
  view.stockCount = static_cast<int>(round.stock.size());
}

void DiscardFor(GinRoundState& round, int p, GinSeatPolicy& seat, GinTurnView& view) {
  const int discard = seat.Discard(view);
  // The kNoCard test comes first because Bit of a negative number would be an invalid shift. A
  // wrong discard stops the match before the hand is changed.
  if (discard == kNoCard || !(round.hands[p] & Bit(discard)))
    throw std::logic_error("a seat discarded a card it does not hold");
  round.hands[p] &= ~Bit(discard);
  round.seen.Discard(p, discard);
  view.hand = round.hands[p];
  view.openCard = discard;
  // The view goes back to a hand of normal size with nothing taken, which is the state Declare
  // expects.
  view.cardTaken = false;
  view.takenCard = kNoCard;
}

}  // namespace

std::optional<GinRoundResult> PlayTurn(GinRoundState& round,
                                       const std::vector<GinSeatPolicy*>& seats) {
  // An empty stock at the start of a turn voids the round with no declarer, even if the open card
  // could still be taken.
  if (round.stock.empty()) return GinRoundResult{true, -1, {}};
  const int p = round.turn;
  GinSeatPolicy& seat = *seats[p];
  GinTurnView view = ViewOf(round, p, seat.IsUser());
  if (!view.openCardPhase || view.mustDraw) round.openCardPhase = false;
  const RobotPick pick = AllowedPick(seat.Pick(view), view);
  // The turn is counted after ViewOf has run, so the expiry test sees only the turns begun before
  // this one. Passes count as turns too.
  round.turnsBegun += 1;
  // A pass moves no card and leaves the open-card phase running for the next seat.
  if (pick == RobotPick::Pass) {
    round.seen.Pass(p);
    round.turn = NextPlayer(p, round.totalPlayer);
    return std::nullopt;
  }
  TakeOrDraw(round, p, pick, view);
  DiscardFor(round, p, seat, view);
  const GinDeclaration declaration = seat.Declare(view);
  // The declaration is checked against the deadwood the seat will be settled with. If that is
  // above the limit, the declaration is dropped and play moves on.
  if (declaration != GinDeclaration::None &&
      seat.SettledDeadwood(round.hands[p]) <= round.knockLimit)
    return Settle(round, seats, p, declaration == GinDeclaration::Gin);
  round.turn = NextPlayer(p, round.totalPlayer);
  return std::nullopt;
}

// The round is left in its final state, so the caller can still inspect the hands and the stock.
GinRoundResult PlayRound(GinRoundState& round, const std::vector<GinSeatPolicy*>& seats) {
  while (true) {
    if (auto result = PlayTurn(round, seats)) return *result;
  }
}

GinMatchResult PlayMatch(const std::vector<GinSeatPolicy*>& seats, GameMode mode, int target,
                         std::mt19937& random) {
  const int players = static_cast<int>(seats.size());
  GinMatchResult match;
  match.totals.assign(seats.size(), 0);
  std::vector<int> deck;
  for (int bit = 0; bit < 64; ++bit) {
    if (kDeck & Bit(bit)) deck.push_back(bit);
  }
  while (match.rounds < kMaxRounds) {
    ++match.rounds;
    // Each shuffle starts from the order the last one left, so a round depends on the earlier ones
    // as well as on the generator. DealRound receives a copy and the deck stays complete.
    std::shuffle(deck.begin(), deck.end(), random);
    const int first = std::uniform_int_distribution<int>(0, players - 1)(random);
    GinRoundState round = DealRound(deck, first, players, mode);
    const GinRoundResult result = PlayRound(round, seats);
    // A void round adds no points but has already been counted towards kMaxRounds. Its score must
    // not be read, as it names no real winner.
    if (result.voided) continue;
    const int winner = result.score.winner;
    match.totals[winner] += result.score.gains[winner];
    if (MatchWon(match.totals[winner], target)) {
      match.winner = winner;
      return match;
    }
  }
  // Reached when the round cap is hit: the totals are kept and match.winner still has its default
  // value.
  return match;
}

}  // namespace qm::gin_bits
