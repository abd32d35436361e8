#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "gin/rules/GinExpert.h"
#include "gin/rules/GinPolicyMatch.h"

namespace qm::gin_bits {
namespace {

std::vector<int> DeckInOrder() {
  std::vector<int> deck;
  for (int bit = 0; bit < 64; ++bit) {
    if (kDeck & Bit(bit)) deck.push_back(bit);
  }
  return deck;
}

// A twin of the round that differs only in what the player cannot see: the other hands and the
// stock are dealt again among themselves, keeping the top of the stock (the card it will draw).
GinRoundState HiddenTwin(const GinRoundState& round, int player, std::mt19937& random) {
  GinRoundState twin = round;
  std::vector<int> hidden(twin.stock.begin(), twin.stock.end() - 1);
  for (int p = 0; p < twin.totalPlayer; ++p) {
    if (p == player) continue;
    for (int bit = 0; bit < 64; ++bit) {
      if ((twin.hands[p] & Bit(bit)) && !(twin.seen.took[p] & Bit(bit))) hidden.push_back(bit);
    }
  }
  std::shuffle(hidden.begin(), hidden.end(), random);
  size_t next = 0;
  for (int p = 0; p < twin.totalPlayer; ++p) {
    if (p == player) continue;
    const int count = Count(twin.hands[p] & ~twin.seen.took[p]);
    twin.hands[p] &= twin.seen.took[p];
    for (int i = 0; i < count; ++i) twin.hands[p] |= Bit(hidden[next++]);
  }
  for (size_t i = 0; i + 1 < twin.stock.size(); ++i) twin.stock[i] = hidden[next++];
  return twin;
}

// Plays seeded rounds turn by turn; at every Expert turn a twin round with the hidden cards dealt
// otherwise must give the same take, discard and declaration.
TEST(GinExpert, ChoicesDoNotChangeWithTheHiddenCards) {
  std::mt19937 random(4242);
  auto expert = MakeExpertPolicy();
  auto classic = MakeClassicPolicy(random, 100);
  int compared = 0;
  int differed = 0;
  for (int game = 0; game < 40; ++game) {
    std::vector<int> deck = DeckInOrder();
    std::shuffle(deck.begin(), deck.end(), random);
    GinRoundState round = DealRound(deck, game % 2, 2, GameMode::ginrummy);
    for (int turn = 0; turn < 30 && round.stock.size() > 1; ++turn) {
      const int p = round.turn;
      if (p == 0) {
        const GinRoundState twin = HiddenTwin(round, p, random);
        differed += twin.hands[1] != round.hands[1];
        const GinTurnView a = ViewOf(round, p, false);
        const GinTurnView b = ViewOf(twin, p, false);
        ASSERT_EQ(ExpertPick(a), ExpertPick(b)) << "game " << game << " turn " << turn;
        GinTurnView drawnA = a;
        GinTurnView drawnB = b;
        drawnA.hand |= Bit(round.stock.back());
        drawnB.hand |= Bit(twin.stock.back());
        drawnA.cardTaken = drawnB.cardTaken = true;
        ASSERT_EQ(ExpertDiscard(drawnA), ExpertDiscard(drawnB));
        ASSERT_EQ(ExpertDeclaration(a), ExpertDeclaration(b));
        ++compared;
      }
      if (PlayTurn(round, {expert.get(), classic.get()})) break;
    }
  }
  EXPECT_GT(compared, 200);
  EXPECT_GT(differed, compared * 9 / 10);  // the twins did deal the hidden cards otherwise
}

TEST(GinExpert, MeldsAtBestAndTakesWhatLowersItsDeadwood) {
  GinSeenCards seen;
  GinTurnView view;
  view.seen = &seen;
  view.hand = 0;
  for (const char* name : {"L-5", "L-6", "L-7", "K-7", "C-7", "F-2", "F-3", "K-12", "C-13", "L-11"})
    view.hand |= Bit(BitOfName(name));
  seen.openCard = view.openCard = BitOfName("F-4");  // completes 2-3-4 of clubs
  EXPECT_EQ(ExpertPick(view), RobotPick::TakeOpen);
  seen.openCard = view.openCard = BitOfName("F-13");  // joins nothing
  EXPECT_EQ(ExpertPick(view), RobotPick::DrawStock);
  view.openCardPhase = true;
  EXPECT_EQ(ExpertPick(view), RobotPick::Pass);
  // Holding eleven: a court card goes, never a meld card.
  view.openCardPhase = false;
  view.hand |= Bit(BitOfName("F-4"));
  view.cardTaken = true;
  const int discard = ExpertDiscard(view);
  EXPECT_TRUE(discard == BitOfName("K-12") || discard == BitOfName("C-13") ||
              discard == BitOfName("L-11"))
      << NameOf(discard);
}

TEST(GinExpert, DiscardDangerRisesWithWhatTheNextSeatTook) {
  GinSeenCards seen;
  GinTurnView view;
  view.seen = &seen;
  view.player = 0;
  view.hand = Bit(BitOfName("L-9"));
  const double plain = DiscardDanger(BitOfName("L-9"), view);
  seen.took[1] |= Bit(BitOfName("K-9"));
  const double afterTake = DiscardDanger(BitOfName("L-9"), view);
  EXPECT_GT(afterTake, plain);
  seen.took[1] = 0;
  seen.gone |= Bit(BitOfName("K-9")) | Bit(BitOfName("C-9")) | Bit(BitOfName("F-9")) |
               Bit(BitOfName("L-8")) | Bit(BitOfName("L-10"));
  EXPECT_EQ(DiscardDanger(BitOfName("L-9"), view), 0.0);  // every meld with it is dead
}

TEST(GinExpert, DeclaresGinAtZeroAndKnocksOnlyWithinTheLimit) {
  GinSeenCards seen;
  GinTurnView view;
  view.seen = &seen;
  for (const char* name : {"L-1", "L-2", "L-3", "K-4", "K-5", "K-6", "C-7", "C-8", "C-9", "F-13"})
    view.hand |= Bit(BitOfName(name));
  view.knockLimit = 10;
  EXPECT_EQ(ExpertDeclaration(view), GinDeclaration::Knock);
  view.knockLimit = 9;
  EXPECT_EQ(ExpertDeclaration(view), GinDeclaration::None);
  view.knockLimit = 0;
  EXPECT_EQ(ExpertDeclaration(view), GinDeclaration::None);
  view.hand = (view.hand & ~Bit(BitOfName("F-13"))) | Bit(BitOfName("C-10"));
  EXPECT_EQ(ExpertDeclaration(view), GinDeclaration::Gin);
}

// The in-process round keeps the table's order: hands of ten, 31 cards in the stock, the user
// must draw once every seat passed the first open card, and an empty stock voids the round.
TEST(GinPolicyMatch, DealPhaseAndVoidRound) {
  std::vector<int> deck = DeckInOrder();
  GinRoundState round = DealRound(deck, 1, 2, GameMode::ginrummy);
  EXPECT_EQ(Count(round.hands[0]), 10);
  EXPECT_EQ(Count(round.hands[1]), 10);
  EXPECT_EQ(round.stock.size(), 31u);
  EXPECT_EQ(round.turn, 1);
  GinTurnView first = ViewOf(round, 1, false);
  EXPECT_TRUE(first.openCardPhase);
  round.turnsBegun = 2;  // both passed
  EXPECT_TRUE(ViewOf(round, 1, true).mustDraw);
  EXPECT_FALSE(ViewOf(round, 1, false).openCardPhase);  // a robot may still take it

  round.stock.clear();
  auto coach = MakeCoachPolicy();
  auto expert = MakeExpertPolicy();
  EXPECT_TRUE(PlayRound(round, {coach.get(), expert.get()}).voided);
}

TEST(GinPolicyMatch, SeededMatchesEndWithTheWinnerAtTheTarget) {
  std::mt19937 random(5);
  auto coach = MakeCoachPolicy();
  auto expert = MakeExpertPolicy();
  auto classic = MakeClassicPolicy(random, 5);
  const std::vector<std::vector<GinSeatPolicy*>> tables = {
      {coach.get(), expert.get()}, {expert.get(), classic.get()}, {classic.get(), coach.get()}};
  for (const auto& seats : tables) {
    for (GameMode mode : {GameMode::straight, GameMode::ginrummy, GameMode::oklahoma}) {
      const GinMatchResult result = PlayMatch(seats, mode, 50, random);
      ASSERT_GE(result.winner, 0);
      EXPECT_GE(result.totals[result.winner], 50);
      for (size_t p = 0; p < seats.size(); ++p) {
        if (static_cast<int>(p) != result.winner) {
          EXPECT_LT(result.totals[p], 50);
        }
      }
    }
  }
}

}  // namespace
}  // namespace qm::gin_bits
