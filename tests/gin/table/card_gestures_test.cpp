// The user's touches on the hand: taps, double taps, drags, the hints and the sort button.
#include "GinTableFixture.h"
#include "gin/rules/GinUserHand.h"

namespace gintest {
namespace {

constexpr const char* kDiscardHint = "Double Tap On Card To Throw";
constexpr const char* kDrawFirstHint = "First pick up card!";

class GestureTest : public GinTableTest {
 protected:
  // Opens a two-player table and runs it to the user's turn in normal play.
  Gin_PlayUI& OpenToUserTurn(uint64_t seed = 21) {
    Gin_PlayUI& table = Open(GameMode::ginrummy, 2, seed);
    EXPECT_TRUE(UntilUserTurn());
    for (int turn = 0; turn < 3 && !table.isTurnReveal(); ++turn) {
      table.OnGamesOptions("pass");
      EXPECT_TRUE(UntilUserTurn());
    }
    return table;
  }

  static std::vector<std::string> HandInOrderNames() {
    std::vector<std::string> names;
    for (const Gin_CardCell* view : Table().HandInOrder()) names.push_back(view->cardName());
    return names;
  }

  void Draw() {
    Table().OnGamesOptions("deck");
    StepFor(1.3f);
    ASSERT_TRUE(Table().cardTaken());
  }
};

class DoubleTapTest : public GestureTest, public ::testing::WithParamInterface<float> {};

TEST_P(DoubleTapTest, TwoTapsWithinFourTenthsOfASecondDiscard) {
  const float gap = GetParam();
  OpenToUserTurn();
  Draw();
  const std::string card = Hand().at(3);
  Tap(card);
  ASSERT_NE(View(card), nullptr);
  EXPECT_TRUE(View(card)->isCardUp);
  Step(gap - 2 * kFrame);  // the tap took two frames; the next press comes `gap` after the first
  Tap(card);
  const bool discarded = gap < 0.4f;
  ASSERT_EQ(View(card) == nullptr, discarded);
  if (discarded) {
    ASSERT_NE(Table().OpenCard, nullptr);
    EXPECT_EQ(Table().OpenCard->cardName(), card);
    EXPECT_FALSE(Table().cardTaken());
    // One discard, one robot turn, then the user's again.
    const int turns = Table().COUNT();
    ASSERT_TRUE(UntilUserTurn());
    EXPECT_EQ(Table().COUNT(), turns + 2);
    EXPECT_EQ(Robot(1).player_cards.size(), 10u);
  } else {
    EXPECT_FALSE(View(card)->isCardUp);  // tapped again: lowered
    EXPECT_EQ(Hand().size(), 11u);
  }
}

INSTANTIATE_TEST_SUITE_P(Gaps, DoubleTapTest, ::testing::Values(0.39f, 0.41f));

TEST_F(GestureTest, TapLiftsOneCardAtATime) {
  OpenToUserTurn();
  const auto hand = Hand();
  Tap(hand[1]);
  StepFor(0.5f);
  Tap(hand[5]);
  StepFor(0.2f);
  EXPECT_FALSE(View(hand[1])->isCardUp);
  EXPECT_TRUE(View(hand[5])->isCardUp);
  EXPECT_GT(View(hand[5])->node().localScale().x, 1.2f);
}

TEST_F(GestureTest, DoubleTapBeforeDrawingOnlyHintsAtMostEveryTwoSeconds) {
  OpenToUserTurn();
  const auto hand = Hand();
  const int before = ToastCount(kDrawFirstHint);
  Tap(hand[2]);
  Tap(hand[2]);
  EXPECT_EQ(ToastCount(kDrawFirstHint), before + 1);
  StepFor(0.6f);
  Tap(hand[4]);
  Tap(hand[4]);
  EXPECT_EQ(ToastCount(kDrawFirstHint), before + 1);
  StepFor(2.f);
  Tap(hand[4]);
  Tap(hand[4]);
  EXPECT_EQ(ToastCount(kDrawFirstHint), before + 2);
  EXPECT_EQ(Hand(), hand);
  EXPECT_FALSE(Table().cardTaken());
}

TEST_F(GestureTest, DiscardHintAtMostOnceEveryTwentySeconds) {
  qm::PlayerPrefs::Instance().SetString("firstTAP", "okay");
  OpenToUserTurn();
  Draw();
  const auto hand = Hand();
  const int before = ToastCount(kDiscardHint);
  Tap(hand[0]);
  StepFor(0.5f);
  Tap(hand[6]);
  EXPECT_EQ(ToastCount(kDiscardHint), before + 1);
  StepFor(20.f);
  Tap(hand[2]);
  EXPECT_EQ(ToastCount(kDiscardHint), before + 2);
}

TEST_F(GestureTest, TheFirstDrawHintShowsOnceAndIsRemembered) {
  Gin_PlayUI& table = OpenToUserTurn();
  const int before = ToastCount(kDiscardHint);
  Draw();
  EXPECT_EQ(ToastCount(kDiscardHint), before + 1);
  EXPECT_EQ(qm::PlayerPrefs::Instance().GetString("firstTAP"), "okay");
  View(Hand()[10])->ThrowCard();  // without a touch, which would hint on its own
  ASSERT_TRUE(UntilUserTurn());
  table.OnGamesOptions("deck");
  StepFor(1.3f);
  ASSERT_TRUE(table.cardTaken());
  EXPECT_EQ(ToastCount(kDiscardHint), before + 1);
}

TEST_F(GestureTest, DraggingReordersByNeighbourSwapsWithinTheHand) {
  Gin_PlayUI& table = OpenToUserTurn();
  const auto hand = Hand();
  // The leftmost card pulled further left has no neighbour to swap with.
  const qm::Vec2 first = table.SlotPosition(0);
  Drag(hand[0], {first.x - 150, first.y});
  StepFor(0.3f);
  EXPECT_EQ(Hand(), hand);
  // The second card pulled onto the first's place changes places with it.
  Drag(hand[1], first);
  StepFor(0.3f);
  auto swapped = hand;
  std::swap(swapped[0], swapped[1]);
  EXPECT_EQ(Hand(), swapped);
  EXPECT_EQ(CardNames(table.round()->hand(qm::GinRound::kUser)), swapped);  // the round's order
  // Every card is back on its slot, at rest.
  for (size_t i = 0; i < table.UserCards.size(); ++i) {
    const qm::Vec2 at = table.UserCards[i]->node().worldPosition();
    EXPECT_NEAR(at.x, table.SlotPosition(static_cast<int>(i)).x, 1.f) << i;
    EXPECT_FLOAT_EQ(table.UserCards[i]->node().localScale().x, 1.f) << i;
  }
}

TEST_F(GestureTest, ADrawnCardIsLastInTheHandFromTheDrawOnNotWhereItFlies) {
  Gin_PlayUI& table = OpenToUserTurn();
  table.OnGamesOptions("deck");
  Step();
  ASSERT_TRUE(table.cardTaken());
  const std::string drawn = table.round()->hand(qm::GinRound::kUser).back()->card_name;
  const Gin_CardCell* flying = View(drawn);
  ASSERT_NE(flying, nullptr);
  // Still on its way from the stock, left of the hand's last slots.
  EXPECT_LT(flying->node().worldPosition().x, table.SlotPosition(9).x);
  ASSERT_EQ(HandInOrderNames().size(), 11u);
  EXPECT_EQ(HandInOrderNames().back(), drawn);
}

TEST_F(GestureTest, SortAlternatesBetweenItsTwoOrders) {
  Gin_PlayUI& table = OpenToUserTurn();
  for (int press = 0; press < 2; ++press) {
    const SortType type = table._sortType;
    const auto expected = CardNames(qm::SortCards(table.CurrentUsercards(), type));
    table.OnGamesOptions("sort");
    EXPECT_EQ(qm::EventSystem::Current(), nullptr);  // locked while the cards move
    // The round has the new order at once; the keys walk it while the views still move.
    EXPECT_EQ(CardNames(table.round()->hand(qm::GinRound::kUser)), expected) << "press " << press;
    EXPECT_EQ(HandInOrderNames(), expected) << "press " << press;
    StepFor(1.f);
    EXPECT_EQ(Hand(), expected) << "press " << press;
    EXPECT_EQ(table._sortType, qm::NextSortType(type));
    EXPECT_NE(qm::EventSystem::Current(), nullptr);
  }
}

}  // namespace
}  // namespace gintest
