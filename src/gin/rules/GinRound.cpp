/*
 * Steps one round through its phases, with the turn methods throwing std::logic_error when called
 * out of order. The path is DealNext until the hands are out, TurnOpenCard, Start, then BeginTurn
 * followed by Apply calls until the phase is Declared or StockEmpty. LegalActions holds the rules
 * of a turn, and Apply refuses whatever it does not list, whoever chose it. ChooseRobotAction only
 * picks an action; the caller still has to apply it. A declared round leaves through ScoreInput,
 * which GinMatchPoints adds to the running totals.
 */
#include "gin/rules/GinRound.h"

#include <algorithm>
#include <stdexcept>

#include "gin/rules/CardOrder.h"
#include "gin/rules/GinTable.h"
#include "gin/rules/GinUserHand.h"

namespace qm {

const char* ActionName(GinActionKind kind) {
  switch (kind) {
    case GinActionKind::TakeOpenCard:
      return "take";
    case GinActionKind::DrawStock:
      return "draw";
    case GinActionKind::Pass:
      return "pass";
    case GinActionKind::Discard:
      return "discard";
    case GinActionKind::Knock:
      return "knock";
    case GinActionKind::Gin:
      break;
  }
  return "gin";
}

namespace {

// Gin at deadwood 0 (which replaces knock), knock within the limit.
void AddDeclarationsFor(int deadwood, int knockLimit, const std::string& card,
                        std::vector<GinAction>& actions) {
  // With a limit of 10, deadwood 0 offers only gin, 7 offers a knock and 11 offers nothing.
  if (deadwood == 0) {
    actions.push_back({GinActionKind::Gin, card});
  } else if (deadwood <= knockLimit) {
    actions.push_back({GinActionKind::Knock, card});
  }
}

}  // namespace

GinRound::GinRound(GameMode mode, int players, CardList deck, int firstDealt)
    : mode_(mode), players_(players), stock_(std::move(deck)), dealNext_(firstDealt) {
  if (players != 2 && players != 3) throw std::invalid_argument("Gin is played by 2 or 3");
  if (firstDealt < 0 || firstDealt >= players) throw std::invalid_argument("no such player");
  toDeal_ = HandSize(players) * players;
  // The two extra cards are the open card and one left in the stock, without which the first
  // BeginTurn would void the round. Hands of ten for two players would make toDeal_ 20 and the
  // smallest deck 22.
  if (static_cast<int>(stock_.size()) < toDeal_ + 2)
    throw std::invalid_argument("the deck is too small for the deal");
  hands_.resize(static_cast<size_t>(players));
}

// ---- the deal ----

GinRound::Dealt GinRound::DealNext() {
  if (phase_ != GinPhase::Dealing) throw std::logic_error("the deal is over");
  // The receiver is stored before dealNext_ moves on, so the result names the player who got this
  // card.
  Dealt dealt{dealNext_, stock_.back()};
  stock_.pop_back();
  handOf(dealt.player).push_back(dealt.card);
  dealNext_ = NextPlayer(dealNext_, players_);
  if (--toDeal_ == 0) phase_ = GinPhase::Opening;
  return dealt;
}

CardPtr GinRound::TurnOpenCard() {
  // The phase stays Opening until Start, so the empty pile is what tells that the card has not
  // been turned yet.
  if (phase_ != GinPhase::Opening || !openPile_.empty())
    throw std::logic_error("the open card is turned once, after the deal");
  // The loop skips the user, whose melds depend on the order in which the hand lies; sorting it
  // here would change them.
  for (int robot = 1; robot < players_; ++robot) {
    CardList& cards = handOf(robot);
    cards = OrderBySuitThenValue(std::move(cards));
    robotMove_.MakeAllPossible(cards);
  }
  openPile_.push_back(stock_.back());
  stock_.pop_back();
  knockLimit_ = KnockLimit(mode_, *openPile_.back());
  doubled_ = IsDoubledRound(mode_, *openPile_.back());
  return openPile_.back();
}

void GinRound::Start(int firstPlayer) {
  if (phase_ != GinPhase::Opening || openPile_.empty())
    throw std::logic_error("play starts once the open card is up");
  if (firstPlayer < 0 || firstPlayer >= players_) throw std::invalid_argument("no such player");
  firstTurn_ = firstPlayer;
  // started_ is still false here, so the first BeginTurn keeps this player instead of moving to
  // the next.
  turn_ = firstPlayer;
  turnsBegun_ = 0;
  openCardPhase_ = true;
  phase_ = GinPhase::BetweenTurns;
}

// ---- turns ----

bool GinRound::BeginTurn() {
  if (phase_ != GinPhase::BetweenTurns) throw std::logic_error("a turn is under way");
  // Tested before the turn moves: in a void round turn_ still names the last player, and a turn
  // that does begin finds a card to draw.
  if (stock_.empty()) {
    phase_ = GinPhase::StockEmpty;
    return false;
  }
  if (started_) turn_ = NextPlayer(turn_, players_);
  started_ = true;
  mustDraw_ = false;
  // turnsBegun_ does not yet count this turn. With two players and player 0 first, two passes
  // bring the turn back to 0 with the count at 2; on the very first turn the same player is up but
  // the count is 0.
  if (openCardPhase_ && OpenCardPhaseExpires(turnsBegun_, turn_, firstTurn_)) {
    openCardPhase_ = false;
    mustDraw_ = true;
  }
  turnsBegun_ += 1;
  phase_ = GinPhase::Draw;
  return true;
}

void GinRound::AddDeclarations(std::vector<GinAction>& actions) const {
  if (phase_ == GinPhase::Discard) {
    // Holding the drawn card only the user declares: the count leaves out the card thrown.
    if (turn_ == kUser) AddDeclarationsFor(deadwood(kUser), knockLimit_, declareDiscard(), actions);
    // A robot holding a drawn card gets no declaration; it must discard first and declare in the
    // Discarded phase.
    return;
  }
  // Nothing is thrown with a declaration before the draw or after the discard, so the card name
  // stays empty.
  AddDeclarationsFor(deadwood(turn_), knockLimit_, "", actions);
}

std::vector<GinAction> GinRound::LegalActions() const {
  std::vector<GinAction> actions;
  switch (phase_) {
    case GinPhase::Draw:
      // The flags give three cases besides declarations: pass or take in the open-card phase, only
      // the stock on the turn that ends it, and take or draw from then on.
      if (openCardPhase_) actions.push_back({GinActionKind::Pass, ""});
      if (!mustDraw_ && !openPile_.empty()) actions.push_back({GinActionKind::TakeOpenCard, ""});
      if (!openCardPhase_ && !stock_.empty()) actions.push_back({GinActionKind::DrawStock, ""});
      AddDeclarations(actions);
      break;
    case GinPhase::Discard:
      for (const CardPtr& card : hand(turn_))
        actions.push_back({GinActionKind::Discard, card->card_name});
      AddDeclarations(actions);
      break;
    case GinPhase::Discarded:
      actions.push_back({GinActionKind::Pass, ""});
      AddDeclarations(actions);
      break;
    default:
      break;
  }
  return actions;
}

bool GinRound::IsLegal(const GinAction& action) const {
  const std::vector<GinAction> actions = LegalActions();
  // Equality covers the card as well as the kind, so a user's knock with a drawn card in hand must
  // name exactly the card declareDiscard returns.
  return std::find(actions.begin(), actions.end(), action) != actions.end();
}

CardPtr GinRound::Apply(const GinAction& action) {
  // The branches below rely on this check: they use back() without testing for an empty pile, and
  // Discard dereferences its search result.
  if (!IsLegal(action))
    throw std::logic_error(std::string("not a legal action now: ") + ActionName(action.kind) +
                           (action.card.empty() ? "" : " " + action.card));
  switch (action.kind) {
    case GinActionKind::TakeOpenCard: {
      CardPtr card = openPile_.back();
      openPile_.pop_back();
      return TakeInto(std::move(card));
    }
    case GinActionKind::DrawStock: {
      CardPtr card = stock_.back();
      stock_.pop_back();
      return TakeInto(std::move(card));
    }
    case GinActionKind::Pass:
      // A robot weighed the open card with its hand: its marks are its hand's again.
      if (phase_ == GinPhase::Draw && turn_ != kUser) robotMove_.MakeAllPossible(handOf(turn_));
      // A pass leaves openCardPhase_ as it is, so the next player is offered the same open card.
      EndTurn();
      return nullptr;
    case GinActionKind::Discard: {
      CardPtr card = Discard(action.card);
      phase_ = GinPhase::Discarded;
      return card;
    }
    case GinActionKind::Knock:
    case GinActionKind::Gin: {
      // The thrown card leaves the hand before the phase changes, because once declared the
      // deadwood is counted over the whole hand that remains.
      CardPtr card = action.card.empty() ? nullptr : Discard(action.card);
      Declare(action.kind == GinActionKind::Gin);
      return card;
    }
  }
  return nullptr;
}

CardPtr GinRound::TakeInto(CardPtr card) {
  CardList& cards = handOf(turn_);
  cards.push_back(card);
  // The analysis runs with the new card already in the hand, since the robot's discard is chosen
  // from its result. The user's hand is not scanned here.
  if (turn_ != kUser) robotMove_.MakeAllPossible(cards);
  openCardPhase_ = false;
  phase_ = GinPhase::Discard;
  return card;
}

CardPtr GinRound::Discard(const std::string& name) {
  CardList& cards = handOf(turn_);
  auto found = std::find_if(cards.begin(), cards.end(),
                            [&](const CardPtr& card) { return card->card_name == name; });
  CardPtr card = *found;
  cards.erase(found);
  // Card records are shared and carry the meld marks, so the pile gets a new record with only the
  // card's identity. The kept cards are not analysed again; the robot's deadwood after the discard
  // rests on the marks made when it took its card.
  if (turn_ != kUser) {
    auto fresh = std::make_shared<CARD>();
    fresh->card_sprite = card->card_sprite;
    fresh->card_name = card->card_name;
    fresh->card_type = card->card_type;
    fresh->card_value = card->card_value;
    card = std::move(fresh);
  }
  openPile_.push_back(card);
  return card;
}

void GinRound::Declare(bool gin) {
  declarer_ = turn_;
  declaredGin_ = gin;
  phase_ = GinPhase::Declared;
}

void GinRound::EndTurn() {
  phase_ = GinPhase::BetweenTurns;
}

GinAction GinRound::ChooseRobotAction(int userTotalPlay, const std::function<int()>& rollD10) {
  if (turn_ == kUser) throw std::logic_error("the user chooses for themselves");
  const CardList& cards = handOf(turn_);
  switch (phase_) {
    case GinPhase::Draw: {
      const CardPtr open = openCard();
      // On a forced turn mustDraw_ overrides a wish for the open card, which LegalActions would
      // not offer. RobotTurnPick then turns a draw into a pass while the open-card phase lasts.
      const bool draw = !open || robotMove_.RobotChooseCard(cards, open) || mustDraw_;
      switch (RobotTurnPick(draw, openCardPhase_)) {
        case RobotPick::Pass:
          return {GinActionKind::Pass, ""};
        case RobotPick::DrawStock:
          return {GinActionKind::DrawStock, ""};
        case RobotPick::TakeOpen:
          break;
      }
      return {GinActionKind::TakeOpenCard, ""};
    }
    case GinPhase::Discard: {
      const CardPtr chosen = robotMove_.backCard();
      // When the finder names no unmatched card, the last card of the hand goes, so the robot
      // still has a discard to offer.
      return {GinActionKind::Discard, chosen ? chosen->card_name : cards.back()->card_name};
    }
    case GinPhase::Discarded: {
      const GinDeclaration declaration = DecideRobotDeclaration(
          {deadwood(turn_), knockLimit_, userTotalPlay, static_cast<int>(stock_.size())}, rollD10);
      if (declaration == GinDeclaration::Gin) return {GinActionKind::Gin, ""};
      if (declaration == GinDeclaration::Knock) return {GinActionKind::Knock, ""};
      return {GinActionKind::Pass, ""};
    }
    default:
      break;
  }
  throw std::logic_error("no turn under way");
}

// ---- the user's arrangement ----

bool GinRound::Arrange(int player, const CardList& order) {
  CardList& current = handOf(player);
  // Cards compare by pointer, so order must hold the very records of the hand, not copies with the
  // same names. The sizes are compared first because this form of is_permutation takes no end for
  // the second range.
  if (order.size() != current.size() ||
      !std::is_permutation(order.begin(), order.end(), current.begin()))
    return false;
  current = order;
  return true;
}

int GinRound::MarkUserMelds() {
  return ArrangeUserCard(hand(kUser));
}

// ---- reading ----

const CardList& GinRound::hand(int player) const {
  // at() throws std::out_of_range for a player without a seat, including the -1 that turn() gives
  // before play starts.
  return hands_.at(static_cast<size_t>(player));
}

CardList& GinRound::handOf(int player) {
  return hands_.at(static_cast<size_t>(player));
}

CardPtr GinRound::openCard() const {
  return openPile_.empty() ? nullptr : openPile_.back();
}

int GinRound::deadwood(int player) const {
  // cardTaken() is also true while a robot holds a drawn card, so the turn is tested too;
  // otherwise a card would be left out of the user's count then.
  if (player == kUser) return SetUserDeadwood(hand(kUser), turn_ == kUser && cardTaken()).deadwood;
  return Gin_RobotMove::DeawoodPoint(hand(player));
}

std::string GinRound::declareDiscard() const {
  if (turn_ != kUser || !cardTaken()) return "";
  return SetUserDeadwood(hand(kUser), true).declareDiscard;
}

RoundScoreInput GinRound::ScoreInput() const {
  if (phase_ != GinPhase::Declared) throw std::logic_error("the round has not been declared");
  RoundScoreInput input;
  for (int player = 0; player < players_; ++player) input.deadwoods.push_back(deadwood(player));
  input.declarer = declarer_;
  // Gin stands only if the fresh count agrees: a gin declared on a hand now counted at 3 is passed
  // on as an ordinary declaration.
  input.gin = declaredGin_ && input.deadwoods[static_cast<size_t>(declarer_)] == 0;
  input.doubled = doubled_;
  return input;
}

// ---- the match ----

GinMatchPoints::GinMatchPoints(int players, int64_t target)
    : totals_(static_cast<size_t>(players), 0), target_(target) {}

GinMatchPoints::GinMatchPoints(std::vector<int64_t> totals, int64_t target)
    : totals_(std::move(totals)), target_(target) {}

RoundScore GinMatchPoints::Settle(const RoundScoreInput& round) {
  // Checked before any total changes, so a refused round leaves the match as it was.
  if (round.deadwoods.size() != totals_.size())
    throw std::invalid_argument("the round has another number of seats than the match");
  RoundScore score = ScoreRound(round);
  // A reference, so the win test below sees the new sum: 80 plus a gain of 25 is tested as 105.
  int64_t& total = totals_.at(static_cast<size_t>(score.winner));
  total += score.gains.at(static_cast<size_t>(score.winner));
  if (MatchWon(total, target_)) winner_ = score.winner;
  return score;
}

}  // namespace qm
