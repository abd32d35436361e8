#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "TestCards.h"
#include "gin/rules/GinRound.h"
#include "gin/rules/GinTable.h"
#include "gin/rules/GinUserHand.h"

namespace {

using qm::GinAction;
using qm::GinActionKind;
using qm::GinPhase;
using qm::GinRound;
using qm::test::Hand;
using qm::test::Names;

std::vector<std::string> FullDeckNames() {
  std::vector<std::string> names;
  for (const char* suit : {"L", "K", "C", "F"})
    for (int value = 1; value <= 13; ++value)
      names.push_back(std::string(suit) + "-" + std::to_string(value));
  return names;
}

// The deck that deals `hands` (by player) when the deal starts with `first`, then turns `open`;
// the rest of the 52 cards make the stock, `nextDraw` on top when given.
CardList DeckDealing(const std::vector<std::string>& hands, int first, const std::string& open,
                     const std::string& nextDraw = "") {
  const int players = static_cast<int>(hands.size());
  std::vector<CardList> cards;
  std::set<std::string> used;
  for (const std::string& text : hands) {
    cards.push_back(Hand(text));
    for (const auto& card : cards.back()) used.insert(card->card_name);
  }
  used.insert(open);
  if (!nextDraw.empty()) used.insert(nextDraw);
  CardList order;  // in the order the cards leave the deck
  for (size_t k = 0; k < cards[0].size(); ++k)
    for (int i = 0; i < players; ++i) order.push_back(cards[(first + i) % players][k]);
  order.push_back(CARD::FromName(open));
  if (!nextDraw.empty()) order.push_back(CARD::FromName(nextDraw));
  for (const std::string& name : FullDeckNames())
    if (!used.count(name)) order.push_back(CARD::FromName(name));
  std::reverse(order.begin(), order.end());
  return order;
}

GinRound Dealt(GameMode mode, const std::vector<std::string>& hands, int first,
               const std::string& open, const std::string& nextDraw = "") {
  GinRound round(mode, static_cast<int>(hands.size()), DeckDealing(hands, first, open, nextDraw),
                 first);
  while (round.phase() == GinPhase::Dealing) round.DealNext();
  round.TurnOpenCard();
  round.Start(first);
  round.MarkUserMelds();
  EXPECT_TRUE(round.BeginTurn());
  return round;
}

std::vector<std::string> Kinds(const std::vector<GinAction>& actions) {
  std::vector<std::string> kinds;
  for (const GinAction& action : actions)
    kinds.push_back(qm::ActionName(action.kind) + (action.card.empty() ? "" : " " + action.card));
  return kinds;
}

int CardsOnTable(const GinRound& round) {
  size_t count = round.stock().size() + round.openPile().size();
  for (int player = 0; player < round.players(); ++player) count += round.hand(player).size();
  return static_cast<int>(count);
}

// Two hands of ten: the user's full of melds but for 3 points, the robot's loose.
const std::vector<std::string> kTwoHands = {"L-1 L-2 L-3 K-5 C-5 F-5 C-9 C-10 C-11 F-3",
                                            "K-13 C-13 L-12 K-11 F-9 L-8 K-7 F-6 L-4 K-2"};

TEST(GinRoundDeal, DealsOneCardAtATimeFromTheBackAndTurnsTheOpenCard) {
  GinRound round(GameMode::ginrummy, 2, DeckDealing(kTwoHands, 1, "F-7"), 1);
  const GinRound::Dealt first = round.DealNext();
  EXPECT_EQ(first.player, 1);
  EXPECT_EQ(first.card->card_name, "K-13");
  EXPECT_EQ(round.DealNext().player, 0);
  while (round.phase() == GinPhase::Dealing) round.DealNext();
  EXPECT_EQ(round.phase(), GinPhase::Opening);
  EXPECT_EQ(Names(round.hand(0)), kTwoHands[0]);  // the user's hand as dealt
  EXPECT_EQ(round.stock().size(), 32u);
  EXPECT_THROW(round.DealNext(), std::logic_error);
  EXPECT_THROW(round.Start(0), std::logic_error);  // not before the open card

  EXPECT_EQ(round.TurnOpenCard()->card_name, "F-7");
  EXPECT_EQ(round.stock().size(), 31u);
  // The robot's hand is put in suit and value order and its melds are marked from the deal on.
  EXPECT_EQ(Names(round.hand(1)), "L-4 L-8 L-12 K-2 K-7 K-11 K-13 C-13 F-6 F-9");
  EXPECT_EQ(round.deadwood(1), 4 + 8 + 10 + 2 + 7 + 10 + 10 + 10 + 6 + 9);
  // The user's melds are those of the last scan over the hand as laid out.
  EXPECT_EQ(round.deadwood(0), 53);
  EXPECT_EQ(round.MarkUserMelds(), 3);
  EXPECT_EQ(round.deadwood(0), 3);  // F-3 outside the runs and the set of adjacent cards
  EXPECT_EQ(CardsOnTable(round), 52);
}

TEST(GinRoundDeal, TheFirstOpenCardSetsTheKnockLimitAndTheDoubling) {
  const struct {
    GameMode mode;
    const char* open;
    int knockLimit;
    bool doubled;
  } cases[] = {{GameMode::straight, "F-7", 0, false},
               {GameMode::ginrummy, "K-4", 10, false},
               {GameMode::oklahoma, "F-7", 7, false},
               {GameMode::oklahoma, "K-4", 4, true},
               {GameMode::oklahoma, "C-12", 10, false}};
  for (const auto& c : cases) {
    GinRound round = Dealt(c.mode, kTwoHands, 0, c.open);
    EXPECT_EQ(round.knockLimit(), c.knockLimit) << c.open;
    EXPECT_EQ(round.doubled(), c.doubled) << c.open;
  }
}

TEST(GinRoundDeal, RefusesATableItCannotDeal) {
  EXPECT_THROW(GinRound(GameMode::ginrummy, 4, Hand("L-1"), 0), std::invalid_argument);
  EXPECT_THROW(GinRound(GameMode::ginrummy, 2, Hand("L-1"), 2), std::invalid_argument);
  EXPECT_THROW(GinRound(GameMode::ginrummy, 2, Hand("L-1 L-2 L-3"), 0), std::invalid_argument);
}

TEST(GinRoundTurns, TheOpenCardIsPassedAroundUntilItComesBackAndThenTheFirstPlayerDraws) {
  // Three players; the user goes first and may knock at once (3 points).
  GinRound round = Dealt(GameMode::ginrummy,
                         {"L-1 L-2 L-3 K-5 C-5 F-5 F-3", "K-13 C-13 L-12 K-11 F-9 L-8 K-7",
                          "F-12 L-10 C-2 K-3 F-1 C-7 L-6"},
                         0, "F-11");
  EXPECT_EQ(round.turn(), 0);
  EXPECT_EQ(Kinds(round.LegalActions()), (std::vector<std::string>{"pass", "take", "knock"}));
  round.Apply({GinActionKind::Pass, ""});
  EXPECT_EQ(round.phase(), GinPhase::BetweenTurns);
  EXPECT_TRUE(round.LegalActions().empty());
  for (int robot : {1, 2}) {
    ASSERT_TRUE(round.BeginTurn());
    EXPECT_EQ(round.turn(), robot);
    EXPECT_TRUE(round.openCardPhase());
    round.Apply({GinActionKind::Pass, ""});
  }
  ASSERT_TRUE(round.BeginTurn());
  EXPECT_EQ(round.turn(), 0);
  EXPECT_EQ(round.turnsBegun(), 4);
  EXPECT_FALSE(round.openCardPhase());
  // Back at the first player: the open card may no longer be taken, nor passed.
  EXPECT_EQ(Kinds(round.LegalActions()), (std::vector<std::string>{"draw", "knock"}));
  EXPECT_THROW(round.Apply({GinActionKind::TakeOpenCard, ""}), std::logic_error);
  ASSERT_NE(round.openCard(), nullptr);
  EXPECT_EQ(round.openCard()->card_name, "F-11");
  EXPECT_EQ(round.hand(0).size(), 7u);
}

TEST(GinRoundTurns, ADrawIsFollowedByADiscardAndTheTurnPassesOn) {
  GinRound round = Dealt(GameMode::ginrummy, kTwoHands, 0, "F-7", "C-12");
  round.Apply({GinActionKind::Pass, ""});
  ASSERT_TRUE(round.BeginTurn());
  round.Apply({GinActionKind::Pass, ""});  // the robot passes too
  ASSERT_TRUE(round.BeginTurn());
  EXPECT_EQ(round.Apply({GinActionKind::DrawStock, ""})->card_name, "C-12");
  EXPECT_EQ(round.phase(), GinPhase::Discard);
  EXPECT_TRUE(round.cardTaken());
  EXPECT_EQ(round.hand(0).back()->card_name, "C-12");
  const std::vector<GinAction> legal = round.LegalActions();
  EXPECT_EQ(std::count_if(legal.begin(), legal.end(),
                          [](const GinAction& a) { return a.kind == GinActionKind::Discard; }),
            11);
  // Not yet arranged: C-12 stands apart from its run, so the count leaves it out and the user
  // may knock with it thrown.
  EXPECT_EQ(round.declareDiscard(), "C-12");
  EXPECT_TRUE(round.IsLegal({GinActionKind::Knock, "C-12"}));
  EXPECT_FALSE(round.IsLegal({GinActionKind::Knock, "F-3"}));

  EXPECT_THROW(round.Apply({GinActionKind::Discard, "K-13"}), std::logic_error);  // not held
  EXPECT_EQ(round.Apply({GinActionKind::Discard, "F-3"})->card_name, "F-3");
  EXPECT_EQ(round.phase(), GinPhase::Discarded);
  EXPECT_EQ(round.openCard()->card_name, "F-3");
  round.Apply({GinActionKind::Pass, ""});
  ASSERT_TRUE(round.BeginTurn());
  EXPECT_EQ(round.turn(), 1);
  EXPECT_EQ(Kinds(round.LegalActions()), (std::vector<std::string>{"take", "draw"}));
  EXPECT_EQ(CardsOnTable(round), 52);
}

TEST(GinRoundTurns, TheUsersArrangementDecidesTheMeldsAndTheDeclarations) {
  GinRound round = Dealt(GameMode::ginrummy, kTwoHands, 0, "F-4");
  round.Apply({GinActionKind::TakeOpenCard, ""});
  EXPECT_FALSE(round.openCardPhase());
  CardList order = round.hand(0);
  EXPECT_FALSE(round.Arrange(0, Hand("L-1")));
  std::rotate(order.begin(), order.begin() + 1, order.end());  // L-1 moves to the end
  ASSERT_TRUE(round.Arrange(0, order));
  EXPECT_EQ(round.MarkUserMelds(), 2);          // L-2 L-3 no longer a run: the set and C-9..C-11
  EXPECT_EQ(round.deadwood(0), 2 + 3 + 3 + 1);  // the highest loose card, F-4, is left out
  EXPECT_EQ(round.declareDiscard(), "F-4");
  EXPECT_TRUE(round.IsLegal({GinActionKind::Knock, "F-4"}));
  round.Apply({GinActionKind::Knock, "F-4"});
  EXPECT_EQ(round.phase(), GinPhase::Declared);
  EXPECT_EQ(round.declarer(), 0);
  EXPECT_EQ(round.openCard()->card_name, "F-4");
  const qm::RoundScoreInput input = round.ScoreInput();
  EXPECT_EQ(input.deadwoods[0], 9);
  EXPECT_FALSE(input.gin);
  EXPECT_TRUE(round.LegalActions().empty());
  EXPECT_THROW(round.Apply({GinActionKind::Pass, ""}), std::logic_error);
}

TEST(GinRoundTurns, StraightGinOffersOnlyGinAndARobotsDiscardLiesOnThePileWithoutMarks) {
  // The robot (first) takes F-9 to its F-7 F-8, then throws C-13 and holds only melds.
  GinRound round = Dealt(GameMode::straight,
                         {"K-2 C-3 L-4 K-6 F-2 C-10 L-12 K-13 C-6 L-7",
                          "F-7 F-8 L-1 K-1 C-1 C-11 K-11 L-11 F-11 C-13"},
                         1, "F-9");
  EXPECT_EQ(round.ChooseRobotAction(0, [] { return 0; }).kind, GinActionKind::TakeOpenCard);
  round.Apply({GinActionKind::TakeOpenCard, ""});
  const GinAction discard = round.ChooseRobotAction(0, [] { return 0; });
  EXPECT_EQ(discard, (GinAction{GinActionKind::Discard, "C-13"}));
  const CardPtr thrown = round.Apply(discard);
  EXPECT_EQ(thrown->card_name, "C-13");
  EXPECT_EQ(thrown->group_no, -1);
  EXPECT_EQ(round.deadwood(1), 0);
  EXPECT_EQ(Kinds(round.LegalActions()), (std::vector<std::string>{"pass", "gin"}));
  int rolls = 0;
  EXPECT_EQ(round.ChooseRobotAction(0, [&] { return ++rolls, 0; }).kind, GinActionKind::Gin);
  EXPECT_EQ(rolls, 0);  // gin needs no roll
  round.Apply({GinActionKind::Gin, ""});
  EXPECT_EQ(round.declarer(), 1);
  EXPECT_TRUE(round.ScoreInput().gin);
}

TEST(GinRoundTurns, AnEmptyStockEndsTheRoundWithoutADeclaration) {
  GinRound round = Dealt(GameMode::ginrummy, kTwoHands, 0, "F-7");
  round.Apply({GinActionKind::Pass, ""});
  int turns = 0;
  while (round.BeginTurn()) {
    ++turns;
    // Both seats draw and throw the drawn card, never declaring.
    if (round.openCardPhase()) {
      round.Apply({GinActionKind::Pass, ""});
      continue;
    }
    const CardPtr drawn = round.Apply({GinActionKind::DrawStock, ""});
    round.Apply({GinActionKind::Discard, drawn->card_name});
    round.Apply({GinActionKind::Pass, ""});
    ASSERT_EQ(CardsOnTable(round), 52);
  }
  EXPECT_EQ(round.phase(), GinPhase::StockEmpty);
  EXPECT_TRUE(round.stock().empty());
  EXPECT_EQ(turns, 32);  // one pass, then a draw for each of the 31 cards
  EXPECT_THROW(round.ScoreInput(), std::logic_error);
}

// A player who takes the first legal declaration, else the robot's judgement for robots and a
// plain policy for the user: draw, then throw the card the count leaves out.
GinAction UserMove(const GinRound& round) {
  for (const GinAction& action : round.LegalActions())
    if (action.kind == GinActionKind::Gin || action.kind == GinActionKind::Knock) return action;
  if (round.phase() == GinPhase::Draw)
    return {round.openCardPhase() ? GinActionKind::Pass : GinActionKind::DrawStock, ""};
  if (round.phase() == GinPhase::Discard) return {GinActionKind::Discard, round.declareDiscard()};
  return {GinActionKind::Pass, ""};
}

struct PlayedMatch {
  int rounds = 0;
  int voidRounds = 0;
  int winner = -1;
  std::vector<int64_t> totals;
};

PlayedMatch PlayMatch(GameMode mode, int players, uint32_t seed) {
  std::mt19937 rng(seed);
  qm::GinMatchPoints points(players, 100);
  PlayedMatch played;
  while (!points.over() && played.rounds < 60) {
    CardList deck = CardsFromNames(FullDeckNames());
    std::shuffle(deck.begin(), deck.end(), rng);
    const int first = static_cast<int>(rng() % static_cast<unsigned>(players));
    GinRound round(mode, players, deck, first);
    while (round.phase() == GinPhase::Dealing) round.DealNext();
    round.TurnOpenCard();
    round.Start(first);
    while (round.BeginTurn()) {
      do {
        const bool user = round.turn() == GinRound::kUser;
        if (user) {
          CardList sorted = qm::SortCards(round.hand(0), SortType::SortAAA);
          EXPECT_TRUE(round.Arrange(0, sorted));
          round.MarkUserMelds();
        }
        const GinAction action =
            user ? UserMove(round)
                 : round.ChooseRobotAction(20, [&] { return static_cast<int>(rng() % 10); });
        EXPECT_TRUE(round.IsLegal(action)) << qm::ActionName(action.kind) << " " << action.card;
        round.Apply(action);
        EXPECT_EQ(CardsOnTable(round), 52);
      } while (round.phase() == GinPhase::Discard || round.phase() == GinPhase::Discarded);
      if (round.phase() == GinPhase::Declared) break;
    }
    ++played.rounds;
    if (round.phase() == GinPhase::StockEmpty) {
      ++played.voidRounds;
      continue;
    }
    const std::vector<int64_t> before = [&] {
      std::vector<int64_t> totals;
      for (int p = 0; p < players; ++p) totals.push_back(points.total(p));
      return totals;
    }();
    const qm::RoundScore score = points.Settle(round);
    for (int p = 0; p < players; ++p)
      EXPECT_EQ(points.total(p), before[p] + score.gains[p]) << "player " << p;
  }
  played.winner = points.winner();
  for (int p = 0; p < players; ++p) played.totals.push_back(points.total(p));
  return played;
}

TEST(GinRoundMatch, WholeMatchesPlayToTheTargetWithEveryActionLegal) {
  const struct {
    GameMode mode;
    int players;
  } tables[] = {{GameMode::straight, 2},
                {GameMode::ginrummy, 2},
                {GameMode::ginrummy, 3},
                {GameMode::oklahoma, 3}};
  std::set<int> winners;
  for (const auto& table : tables) {
    for (uint32_t seed : {1u, 2u, 3u}) {
      const PlayedMatch played = PlayMatch(table.mode, table.players, seed);
      ASSERT_GE(played.winner, 0) << "no winner after " << played.rounds << " rounds";
      EXPECT_GE(played.totals[played.winner], 100);
      winners.insert(played.winner);
    }
  }
  EXPECT_GT(winners.size(), 1u);  // the user and the robots both win somewhere
}

TEST(GinRoundMatch, SettlingNeedsADeclaredRound) {
  GinRound round = Dealt(GameMode::ginrummy, kTwoHands, 0, "F-7");
  qm::GinMatchPoints points(2, 10);
  EXPECT_THROW(points.Settle(round), std::logic_error);
  round.Apply({GinActionKind::Knock, ""});  // 3 against the robot's 76
  const qm::RoundScore score = points.Settle(round);
  EXPECT_EQ(score.winner, 0);
  EXPECT_EQ(points.total(0), 76 - 3);
  EXPECT_EQ(points.winner(), 0);

  // A match under way goes on from its totals; a round of another table does not fit it.
  qm::GinMatchPoints underWay({5, 95}, 100);
  EXPECT_THROW(underWay.Settle(qm::RoundScoreInput{{1, 2, 3}, 0, false, false}),
               std::invalid_argument);
  const qm::RoundScore robotWins = underWay.Settle(qm::RoundScoreInput{{20, 4}, 1, false, false});
  EXPECT_EQ(robotWins.winner, 1);
  EXPECT_EQ(underWay.total(1), 95 + 16);
  EXPECT_EQ(underWay.total(0), 5);
  EXPECT_EQ(underWay.winner(), 1);
}

}  // namespace
