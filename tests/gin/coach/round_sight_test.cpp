// The coach and the Expert on the table's own round model: rounds played through GinRound with
// the Expert robot and a user who follows the coach, every action legal, and the round's sight
// seeing exactly what the table shows.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "gin/rules/GinRoundSight.h"

namespace qm::gin_bits {
namespace {

CardList ShuffledDeck(std::mt19937& random) {
  CardList deck;
  for (int bit = 0; bit < 64; ++bit) {
    if (kDeck & Bit(bit)) deck.push_back(CARD::FromName(NameOf(bit)));
  }
  std::shuffle(deck.begin(), deck.end(), random);
  return deck;
}

// The coach's advice as the user's action.
GinAction CoachAction(const GinRound& round, const GinRoundSight& sight) {
  const GinTurnView view = sight.ViewOfTurn(round);
  const CoachAdvice advice = Advise(view);
  if (round.phase() == GinPhase::Discarded) {
    const GinAction knock{advice.ginAllowed ? GinActionKind::Gin : GinActionKind::Knock, ""};
    return advice.knockWise && round.IsLegal(knock) ? knock : GinAction{GinActionKind::Pass, ""};
  }
  if (round.phase() == GinPhase::Discard) return {GinActionKind::Discard, NameOf(advice.discard)};
  if (advice.pick == CoachPick::TakeOpen) return {GinActionKind::TakeOpenCard, ""};
  if (advice.pick == CoachPick::Pass) return {GinActionKind::Pass, ""};
  return {GinActionKind::DrawStock, ""};
}

CardBits Buried(const GinRound& round) {
  const CardList& pile = round.openPile();
  return pile.empty() ? 0 : BitsOf(CardList(pile.begin(), pile.end() - 1));
}

TEST(GinRoundSight, CoachAndExpertPlayWholeRoundsOfTheModelSeeingWhatTheTableShows) {
  std::mt19937 random(77);
  int declared = 0;
  for (int game = 0; game < 60; ++game) {
    const int players = game % 3 == 2 ? 3 : 2;
    GinRound round(GameMode::ginrummy, players, ShuffledDeck(random), game % players);
    while (round.phase() == GinPhase::Dealing) round.DealNext();
    round.TurnOpenCard();
    GinRoundSight sight;
    sight.StartRound(round);
    round.Start(game % players);
    int userTurnsBegun = 0;
    while (round.phase() != GinPhase::Declared && round.phase() != GinPhase::StockEmpty) {
      if (round.phase() == GinPhase::BetweenTurns) {
        if (!round.BeginTurn()) break;
        if (round.turn() == GinRound::kUser) ++userTurnsBegun;
        continue;
      }
      const GinAction action =
          round.turn() == GinRound::kUser ? CoachAction(round, sight) : ExpertAction(round, sight);
      ASSERT_TRUE(round.IsLegal(action)) << ActionName(action.kind) << " " << action.card;
      sight.BeforeApply(round, action);
      const CardPtr moved = round.Apply(action);
      sight.AfterApply(round, action, moved);
      for (int robot = 1; robot < players; ++robot) MarkBestPlan(round.hand(robot));
      ASSERT_EQ(sight.seen().gone, Buried(round));
      ASSERT_EQ(sight.seen().openCard, round.openCard() ? BitOf(*round.openCard()) : kNoCard);
    }
    EXPECT_EQ(static_cast<int>(sight.userTurns().size()), userTurnsBegun);
    if (round.phase() != GinPhase::Declared) continue;
    ++declared;
    // The settlement counts a robot's hand as its best melds.
    const RoundScoreInput input = round.ScoreInput();
    for (int robot = 1; robot < players; ++robot)
      EXPECT_EQ(input.deadwoods[robot], MinDeadwood(BitsOf(round.hand(robot))));
    ReviewTurns(sight.userTurns());  // judges every recorded turn without a fault
  }
  EXPECT_GT(declared, 40);
}

TEST(GinRoundSight, MarkBestPlanWritesTheMeldsTheTableCounts) {
  const CardList hand = CardsFromNames({"L-5", "L-6", "L-7", "K-7", "C-7", "F-2"});
  MarkBestPlan(hand);
  // The set of sevens leaves 5 + 6 + 2 = 13, the run 5-6-7 would leave 7 + 7 + 2 = 16.
  EXPECT_EQ(Gin_RobotMove::DeawoodPoint(hand), 13);
  EXPECT_EQ(hand[2]->card_group_type, GroupType::Trio);
  EXPECT_EQ(hand[0]->card_group_type, GroupType::None);
  EXPECT_EQ(hand[0]->group_no, -1);
}

}  // namespace
}  // namespace qm::gin_bits
