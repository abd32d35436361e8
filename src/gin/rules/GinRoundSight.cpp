/*
 * Watches a GinRound from outside and keeps what its play has revealed, so that the expert can
 * choose from a view of the turn. StartRound is called once the open card is up; after that each
 * Apply on the round needs BeforeApply ahead of it and AfterApply behind it, with the same action.
 * Along the way the user's turns are recorded with the view and the choices made. ExpertAction
 * turns the expert's answer into an action the round accepts, and MarkBestPlan writes a meld plan
 * onto the cards.
 */
#include "gin/rules/GinRoundSight.h"

#include <algorithm>
#include <bit>

#include "gin/rules/GinExpert.h"

namespace qm::gin_bits {
namespace {

int BitOfCard(const CardPtr& card) {
  // An absent card becomes kNoCard, which covers both an empty open pile and an action that moved
  // nothing.
  return card ? BitOf(*card) : kNoCard;
}

bool Offers(const GinRound& round, GinActionKind kind) {
  const std::vector<GinAction> actions = round.LegalActions();
  return std::any_of(actions.begin(), actions.end(),
                     [kind](const GinAction& action) { return action.kind == kind; });
}

}  // namespace

void GinRoundSight::StartRound(const GinRound& round) {
  seen_ = GinSeenCards{};
  seen_.LayOpen(BitOfCard(round.openCard()));
  takenThisTurn_ = kNoCard;
  // No turn has this count, so the user's first turn is always taken as new.
  turnsBegunSeen_ = -1;
  userTurns_.clear();
}

GinTurnView GinRoundSight::ViewOfTurn(const GinRound& round) const {
  GinTurnView view;
  const int player = round.turn();
  view.player = player;
  view.totalPlayer = round.players();
  // Before the first turn the player is -1, for which round.hand would throw.
  view.hand = player >= 0 ? BitsOf(round.hand(player)) : 0;
  view.openCard = BitOfCard(round.openCard());
  view.knockLimit = round.knockLimit();
  view.stockCount = static_cast<int>(round.stock().size());
  view.cardTaken = round.phase() == GinPhase::Discard;
  view.takenCard = view.cardTaken ? takenThisTurn_ : kNoCard;
  if (round.phase() == GinPhase::Draw) {
    view.openCardPhase = round.openCardPhase();
    // The forced draw is read from the legal actions: an open card lies there but may not be
    // taken.
    view.mustDraw = round.openCard() && !Offers(round, GinActionKind::TakeOpenCard);
  }
  // The view points into this object, so it must not outlive it and it changes with later actions.
  view.seen = &seen_;
  return view;
}

void GinRoundSight::BeforeApply(const GinRound& round, const GinAction& action) {
  // Apply changes the phase, and AfterApply needs the old one to tell a declined open card from
  // the end of a turn.
  phaseBefore_ = round.phase();
  if (round.turn() != GinRound::kUser || phaseBefore_ != GinPhase::Draw ||
      turnsBegunSeen_ == round.turnsBegun())
    return;
  // The user's first action of a turn: the turn is recorded as the user saw it then.
  turnsBegunSeen_ = round.turnsBegun();
  GinTurnRecord record;
  record.turn = static_cast<int>(userTurns_.size()) + 1;
  // A copy, taken before the action is applied, so later play does not alter what the user knew at
  // this point.
  record.seen = seen_;
  record.view = ViewOfTurn(round);
  record.view.seen = nullptr;  // the record's own copy stands in for it
  record.declared = action.kind == GinActionKind::Knock || action.kind == GinActionKind::Gin;
  userTurns_.push_back(record);
}

void GinRoundSight::AfterApply(const GinRound& round, const GinAction& action,
                               const CardPtr& moved) {
  // Apply never moves the turn, so this is still the player who acted, provided BeginTurn has not
  // been called in between.
  const int player = round.turn();
  GinTurnRecord* record =
      player == GinRound::kUser && !userTurns_.empty() && turnsBegunSeen_ == round.turnsBegun()
          ? &userTurns_.back()
          : nullptr;
  const int bit = BitOfCard(moved);
  switch (action.kind) {
    case GinActionKind::TakeOpenCard:
    case GinActionKind::DrawStock:
      if (action.kind == GinActionKind::TakeOpenCard) {
        seen_.TakeOpen(player);
      } else {
        seen_.DrawStock(player);
      }
      // Only a card from the open pile is remembered here; after a stock draw the view's takenCard
      // stays kNoCard.
      takenThisTurn_ = action.kind == GinActionKind::TakeOpenCard ? bit : kNoCard;
      if (record) {
        record->pick =
            action.kind == GinActionKind::TakeOpenCard ? RobotPick::TakeOpen : RobotPick::DrawStock;
        record->cameIn = bit;
      }
      break;
    case GinActionKind::Pass:
      // In the open-card phase a pass declines the open card; after a discard it ends the turn.
      if (phaseBefore_ == GinPhase::Draw) {
        seen_.Pass(player);
        if (record) record->pick = RobotPick::Pass;
      }
      takenThisTurn_ = kNoCard;
      break;
    case GinActionKind::Discard:
      seen_.Discard(player, bit);
      if (record) record->discard = bit;
      break;
    case GinActionKind::Knock:
    case GinActionKind::Gin:
      // A declaration made without a drawn card in hand throws nothing, and moved is then null.
      if (moved) seen_.Discard(player, bit);
      if (record) {
        record->declared = true;
        if (moved) record->discard = bit;
      }
      break;
  }
}

GinAction ExpertAction(const GinRound& round, const GinRoundSight& sight) {
  const GinTurnView view = sight.ViewOfTurn(round);
  switch (round.phase()) {
    case GinPhase::Draw: {
      RobotPick pick = ExpertPick(view);
      // Each step replaces a pick the round does not offer. In the open-card phase a stock draw
      // becomes a pass; on the forced turn a take becomes a stock draw; later a pass becomes a
      // stock draw.
      if (pick == RobotPick::TakeOpen && !Offers(round, GinActionKind::TakeOpenCard))
        pick = RobotPick::DrawStock;
      if (pick == RobotPick::DrawStock && !Offers(round, GinActionKind::DrawStock))
        pick = RobotPick::Pass;
      if (pick == RobotPick::Pass && !Offers(round, GinActionKind::Pass))
        pick = RobotPick::DrawStock;
      if (pick == RobotPick::TakeOpen) return {GinActionKind::TakeOpenCard, ""};
      if (pick == RobotPick::Pass) return {GinActionKind::Pass, ""};
      return {GinActionKind::DrawStock, ""};
    }
    case GinPhase::Discard:
      return {GinActionKind::Discard, NameOf(ExpertDiscard(view))};
    case GinPhase::Discarded: {
      const GinDeclaration declaration = ExpertDeclaration(view);
      const GinAction action{declaration == GinDeclaration::Gin     ? GinActionKind::Gin
                             : declaration == GinDeclaration::Knock ? GinActionKind::Knock
                                                                    : GinActionKind::Pass,
                             ""};
      // The round tests its own deadwood count. If the expert says gin but the round counts 4, gin
      // is not on offer and the answer is a pass, not a knock.
      return round.IsLegal(action) ? action : GinAction{GinActionKind::Pass, ""};
    }
    default:
      break;
  }
  return {GinActionKind::Pass, ""};
}

void MarkBestPlan(const CardList& hand) {
  const MeldPlan plan = BestPlan(BitsOf(hand));
  for (const CardPtr& card : hand) {
    // Old marks are cleared first, so cards outside the plan do not keep a meld from an earlier
    // analysis.
    card->group_no = -1;
    card->card_group_type = GroupType::None;
    const int bit = BitOf(*card);
    if (bit == kNoCard) continue;
    for (int meld = 0; meld < plan.meldCount; ++meld) {
      if (!(plan.melds[meld] & Bit(bit))) continue;
      card->group_no = meld;
      const CardBits column = ColumnOf(ValueOf(bit));
      // A meld with cards outside this card's value is a run. For 5-6-7 the 6 and 7 remain once
      // the fives are masked off, giving Pure; three fives leave nothing, giving Trio.
      card->card_group_type = (plan.melds[meld] & ~column) ? GroupType::Pure : GroupType::Trio;
    }
  }
}

}  // namespace qm::gin_bits
