#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "gin/rules/GinCoach.h"
#include "gin/rules/GinTurnReview.h"

namespace qm::gin_bits {
namespace {

CardBits Cards(const std::string& names) {
  std::istringstream words(names);
  CardBits bits = 0;
  for (std::string name; words >> name;) {
    const int bit = BitOfName(name);
    EXPECT_NE(bit, kNoCard) << name;
    if (bit != kNoCard) bits |= Bit(bit);
  }
  return bits;
}

TEST(GinCardBits, NamesAndBitsRoundTripAndBadNamesAreRefused) {
  EXPECT_EQ(NamesOf(Cards("K-9 L-1 F-13 C-10")), "L-1 K-9 C-10 F-13");
  for (const char* bad : {"", "K-0", "K-14", "X-3", "K9", "K-1x", "K-999999999999"})
    EXPECT_EQ(BitOfName(bad), kNoCard) << bad;
  EXPECT_EQ(Count(kDeck), 52);
  EXPECT_EQ(SpokenCard(BitOfName("L-12")), "Queen of Hearts");
}

// The best plan looks past runs-first: a card may serve a set instead of a run.
TEST(GinMeldPlan, FindsTheLowestDeadwoodOverEveryLayout) {
  struct Case {
    const char* hand;
    int deadwood;
    int melded;
  } cases[] = {
      // Runs first would keep 5-6-7 of L and leave K-7 and C-7 (14); 7-7-7 leaves 5 and 6.
      {"L-5 L-6 L-7 K-7 C-7", 11, 3},
      // Four of a kind sharing a card with a run: the run 6-7-8 and the set of three 9s beat
      // 6-7-8-9 with two 9s left over.
      {"L-6 L-7 L-8 L-9 K-9 C-9", 0, 6},
      {"L-1 L-2 L-3 L-4 L-5 L-6 K-13 C-13 F-13 L-13", 0, 10},
      {"K-13 C-12 F-11", 30, 0},
      {"", 0, 0},
  };
  for (const Case& c : cases) {
    const MeldPlan plan = BestPlan(Cards(c.hand));
    EXPECT_EQ(plan.deadwoodPoints, c.deadwood) << c.hand;
    EXPECT_EQ(plan.meldedCards, c.melded) << c.hand;
    EXPECT_EQ(MinDeadwood(Cards(c.hand)), c.deadwood) << c.hand;
  }
}

TEST(GinMeldPlan, DrawPairsCountOnlyPairsThatCanStillMeld) {
  // 4-5 of L waits on L-3 or L-6; both gone, the pair is dead. 9-9 waits on two nines.
  EXPECT_EQ(DrawPairs(Cards("L-4 L-5 K-9 C-9"), Cards("L-4 L-5 K-9 C-9")), 2);
  EXPECT_EQ(DrawPairs(Cards("L-4 L-5"), Cards("L-4 L-5 L-3 L-6")), 0);
  EXPECT_EQ(DrawPairs(Cards("L-4 L-6"), Cards("L-4 L-6 L-5")), 0);
  EXPECT_EQ(DrawPairs(Cards("L-1 L-2"), Cards("L-1 L-2")), 1);  // only L-3: no card below the ace
  EXPECT_EQ(DrawPairs(Cards("L-4 L-9 K-2"), Cards("L-4 L-9 K-2")), 0);
}

// Equal deadwood after either discard: keep the pair that can still meld.
TEST(GinCoachDiscard, TiesKeepTheCardsThatMakeFutureMelds) {
  const CardBits hand = Cards("L-2 L-3 L-4 K-6 K-7 K-8 C-9 C-10 C-11 F-5 K-5");
  // F-5 and K-5 are both 5; discarding either leaves 5, but K-5 also waits on K-4... K-5 joins
  // 6-7-8 of K: the plan melds K-5..K-8 and the discard is F-5.
  EXPECT_EQ(NameOf(BestDiscard(hand, 0).discard), "F-5");
  // Among two lone kings the higher suit order loses: L before K before C before F, the lower
  // suit is given up first.
  const CardBits kings = Cards("L-2 L-3 L-4 K-6 K-7 K-8 C-9 C-10 C-11 F-13 C-13");
  EXPECT_EQ(NameOf(BestDiscard(kings, 0).discard), "C-13");
  // A kept card is never chosen.
  EXPECT_EQ(NameOf(BestDiscard(kings, 0, BitOfName("C-13")).discard), "F-13");
}

GinTurnView ViewOf(const std::string& hand, const std::string& open, int limit = 10) {
  GinTurnView view;
  view.hand = Cards(hand);
  view.openCard = open.empty() ? kNoCard : BitOfName(open);
  view.knockLimit = limit;
  view.stockCount = 25;
  return view;
}

TEST(GinCoachAdvice, TakeOrDrawPassAndDeclarations) {
  const std::string nine = "L-2 L-3 L-4 K-6 K-7 K-8 C-9 C-10 F-1 F-12";
  struct Case {
    const char* what;
    GinTurnView view;
    CoachPick pick;
    const char* discard;
    int deadwood;
    bool knockAllowed;
    bool gin;
  };
  GinTurnView phase = ViewOf(nine, "C-11");
  phase.openCardPhase = true;
  GinTurnView phaseHigh = ViewOf(nine, "F-13");
  phaseHigh.openCardPhase = true;
  GinTurnView forced = ViewOf(nine, "C-11");
  forced.openCardPhase = true;
  forced.mustDraw = true;
  GinTurnView drawn = ViewOf(nine + " C-11", "");
  drawn.cardTaken = true;
  GinTurnView straight = ViewOf(nine + " C-11", "", 0);
  straight.cardTaken = true;
  const Case cases[] = {
      {"completes a run", ViewOf(nine, "C-11"), CoachPick::TakeOpen, "F-12", 1, true, false},
      {"a king melds nothing", ViewOf(nine, "F-13"), CoachPick::DrawStock, "", 30, false, false},
      {"in the phase", phase, CoachPick::TakeOpen, "F-12", 1, true, false},
      {"passes in the phase", phaseHigh, CoachPick::Pass, "", 30, false, false},
      {"must draw", forced, CoachPick::DrawStock, "", 30, false, false},
      {"after the draw", drawn, CoachPick::None, "F-12", 1, true, false},
      {"gin only", straight, CoachPick::None, "F-12", 1, false, false},
  };
  for (const Case& c : cases) {
    const CoachAdvice advice = Advise(c.view);
    EXPECT_EQ(advice.pick, c.pick) << c.what;
    EXPECT_EQ(NameOf(advice.discard), c.discard) << c.what;
    EXPECT_EQ(advice.plan.deadwoodPoints, c.deadwood) << c.what;
    EXPECT_EQ(advice.knockAllowed, c.knockAllowed) << c.what;
    EXPECT_EQ(advice.ginAllowed, c.gin) << c.what;
  }
}

TEST(GinCoachAdvice, KnockAsksForLessOnceTheOthersTakeOpenCards) {
  GinSeenCards seen;
  GinTurnView view = ViewOf("L-2", "");
  view.seen = &seen;
  view.player = 0;
  struct Case {
    int takesOfOthers;
    int ownTakes;
    int deadwood;
    bool wise;
  } cases[] = {
      {0, 0, 10, true}, {0, 0, 11, false}, {2, 0, 10, true}, {3, 0, 9, false},
      {3, 0, 8, true},  {7, 0, 1, false},  {7, 0, 0, true},  {0, 9, 10, true},
  };
  for (const Case& c : cases) {
    seen.takes[1] = c.takesOfOthers;
    seen.takes[0] = c.ownTakes;
    EXPECT_EQ(KnockIsWise(c.deadwood, view), c.wise)
        << c.takesOfOthers << " takes, deadwood " << c.deadwood;
  }
}

TEST(GinCoachAdvice, TextSaysEachPoint) {
  const CoachAdvice advice = Advise(ViewOf("L-2 L-3 L-4 K-6 K-7 K-8 C-9 C-10 F-1 F-12", "C-11"));
  EXPECT_EQ(AdviceText(advice, ViewOf("L-2 L-3 L-4 K-6 K-7 K-8 C-9 C-10 F-1 F-12", "C-11")),
            "Take the open card (Jack of Diamonds), then discard the Queen of Clubs.\n"
            "Melds: 2\u2665 3\u2665 4\u2665 | 6\u2660 7\u2660 8\u2660 | 9\u2666 10\u2666 J\u2666. "
            "Deadwood 1.\n"
            "Knock: allowed and wise.");
}

}  // namespace
}  // namespace qm::gin_bits

namespace qm::gin_bits {
namespace {

GinTurnRecord Turn(int number, const std::string& hand, const std::string& open, RobotPick pick,
                   const std::string& cameIn, const std::string& discard) {
  GinTurnRecord record;
  record.turn = number;
  record.view.hand = Cards(hand);
  record.view.openCard = BitOfName(open);
  record.view.knockLimit = 10;
  record.seen.openCard = record.view.openCard;
  record.pick = pick;
  record.cameIn = BitOfName(cameIn);
  record.discard = discard.empty() ? kNoCard : BitOfName(discard);
  return record;
}

TEST(GinTurnReview, NamesTheTurnsTheCoachWouldHavePlayedOtherwise) {
  const std::string hand = "L-2 L-3 L-4 K-6 K-7 K-8 C-9 C-10 F-3 F-12";  // deadwood 32
  const std::vector<GinTurnRecord> turns = {
      // Drew a king and threw it back though the open jack of diamonds completed a run.
      Turn(1, hand, "C-11", RobotPick::DrawStock, "F-13", "F-13"),
      // As the coach: took the jack and threw the queen.
      Turn(2, hand, "C-11", RobotPick::TakeOpen, "C-11", "F-12"),
      // Took the jack but threw the three of clubs instead of the queen.
      Turn(3, hand, "C-11", RobotPick::TakeOpen, "C-11", "F-3"),
  };
  const std::vector<GinBetterPlay> plays = ReviewTurns(turns);
  ASSERT_EQ(plays.size(), 2u) << ReviewText(plays);
  EXPECT_EQ(plays[0].text,
            "Turn 1: take the Jack of Diamonds and discard the Queen of Clubs: deadwood 3 "
            "instead of 32.");
  EXPECT_DOUBLE_EQ(plays[0].saved, 29);
  EXPECT_EQ(plays[1].text,
            "Turn 3: discard the Queen of Clubs instead of the 3 of Clubs: deadwood 3 instead "
            "of 10.");
  EXPECT_EQ(ReviewText({}), "You played every turn as the coach would.");
  EXPECT_EQ(ReviewText(plays, 1), plays[0].text + "\nAnd 1 more.");
}

TEST(GinTurnReview, AMissedKnockAndALuckyDrawThatBeatTheAdvice) {
  // Deadwood 4 at the start: a wise knock the user let pass.
  GinTurnRecord missed = Turn(4, "L-2 L-3 L-4 K-6 K-7 K-8 C-9 C-10 C-11 F-4", "F-13",
                              RobotPick::DrawStock, "K-13", "K-13");
  // Took the open king only to throw it back, where a draw could be expected to leave less.
  GinTurnRecord lucky = Turn(5, "L-2 L-3 L-4 K-6 K-7 K-8 C-9 C-10 F-3 F-12", "F-13",
                             RobotPick::TakeOpen, "F-13", "F-13");
  const std::vector<GinBetterPlay> plays = ReviewTurns({missed, lucky});
  ASSERT_EQ(plays.size(), 2u);
  EXPECT_EQ(plays[0].text, "Turn 4: knock at the start, with deadwood 4.");
  EXPECT_EQ(plays[1].turn, 5);
  EXPECT_NE(plays[1].text.find("draw instead of taking the King of Clubs"), std::string::npos)
      << plays[1].text;
  missed.declared = true;
  EXPECT_TRUE(ReviewTurns({missed}).empty());
}

}  // namespace
}  // namespace qm::gin_bits
