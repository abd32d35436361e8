// The Gin table's round flow on a headless World: the first open card, the open-card phase, the
// robot's choice, the empty stock and the user's declaration.
#include <algorithm>

#include "GinTableFixture.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "gin/rules/GinTable.h"
#include "gin/rules/GinUserHand.h"

namespace gintest {
namespace {

// Puts the named card where the first open card will be turned from: the stock top after the
// deal. Runs before the deal has started.
void PlaceFirstOpenCard(const std::string& name) {
  CardList& stock = GS::Inst->totalCards;
  const size_t dealt =
      static_cast<size_t>(qm::HandSize(GS::Inst->totalPlayer) * GS::Inst->totalPlayer);
  const size_t openAt = stock.size() - 1 - dealt;
  auto found = std::find_if(stock.begin(), stock.end(),
                            [&](const CardPtr& card) { return card->card_name == name; });
  ASSERT_NE(found, stock.end());
  std::iter_swap(found, stock.begin() + static_cast<long>(openAt));
}

std::string DeadwoodLabel() {
  return Gin_PlayUI::Inst->userDeadwood ? Gin_PlayUI::Inst->userDeadwood->text : "";
}

struct OpenCardCase {
  GameMode mode;
  const char* openCard;
  int knockLimit;
  bool doubled;
};

class FirstOpenCardTest : public GinTableTest,
                          public ::testing::WithParamInterface<OpenCardCase> {};

TEST_P(FirstOpenCardTest, SetsTheKnockLimitTheDoublingAndTheDeadwoodLabel) {
  const OpenCardCase& c = GetParam();
  qm::Random::Seed(4);
  world_ = std::make_unique<qm::World>();
  world_->sceneRoot().CreateChild("GS").AddComponent<GS>();
  Step();
  GS& gs = State();
  gs._gameMode = c.mode;
  gs.totalPlayer = 2;
  gs.boot_amount = 1000;
  gs.betPoint = 10;
  gs.LoadPlayScene();
  ASSERT_TRUE(StepUntil([] { return Gin_PlayUI::Inst && !GS::Inst->totalCards.empty(); }, 3));
  PlaceFirstOpenCard(c.openCard);
  ASSERT_TRUE(StepUntil([] { return Table().OpenCard != nullptr; }, 10));

  Gin_PlayUI& table = Table();
  EXPECT_EQ(table.OpenCard->cardName(), c.openCard);
  EXPECT_EQ(table.targetDeadwood(), c.knockLimit);
  EXPECT_EQ(table.isOklahamaSpade(), c.doubled);
  EXPECT_EQ(table._2xoklahomaObj->activeSelf(), c.doubled);
  EXPECT_EQ(Stock(), 31u);
  const std::string number = std::to_string(table.userdeadwood);
  EXPECT_EQ(DeadwoodLabel(),
            c.mode == GameMode::straight ? number : number + "/" + std::to_string(c.knockLimit));
}

INSTANTIATE_TEST_SUITE_P(Modes, FirstOpenCardTest,
                         ::testing::Values(OpenCardCase{GameMode::oklahoma, "L-1", 1, false},
                                           OpenCardCase{GameMode::oklahoma, "K-13", 10, true},
                                           OpenCardCase{GameMode::oklahoma, "C-7", 7, false},
                                           OpenCardCase{GameMode::straight, "K-5", 0, false},
                                           OpenCardCase{GameMode::ginrummy, "K-5", 10, false}));

TEST_F(GinTableTest, DealsOneCardAtATimeAndSeatsThreePlayers) {
  Gin_PlayUI& table = Open(GameMode::ginrummy, 3, 9);
  EXPECT_EQ(table.UserCards.size(), 7u);
  EXPECT_EQ(Robot(1).player_cards.size(), 7u);
  EXPECT_EQ(Robot(2).player_cards.size(), 7u);
  EXPECT_EQ(Stock(), 30u);
  EXPECT_TRUE(table._player1->activeSelf());
  for (int slot = 8; slot < Gin_PlayUI::kHandSlots; ++slot)
    EXPECT_FALSE(table.userCardRef[slot]->activeSelf()) << slot;
  // Every robot hand is in suit-then-value order after the deal, and the boot is in the pot.
  for (int k = 1; k <= 2; ++k) {
    CardList sorted = Robot(k).player_cards;
    GS::SortByValueColor(sorted);
    EXPECT_EQ(CardNames(sorted), CardNames(Robot(k).player_cards));
    EXPECT_EQ(Robot(k)._detail->chip % 1000, 0);
  }
  EXPECT_EQ(table.potAmountTxt->text, "3,000");
  EXPECT_EQ(State().myProfile.userChip, 50000 - 1000);
}

// A robot hand that already lies in melds: no open card can lower it, so the robot passes in the
// open-card phase and must draw once the phase is over.
constexpr const char* kMeldedHand[] = {"L-1", "L-2", "L-3",  "K-4",  "K-5",
                                       "K-6", "C-9", "C-10", "C-11", "C-12"};

TEST_F(GinTableTest, WhenEveryonePassesTheFirstPlayerMustDraw) {
  Gin_PlayUI& table = Open(GameMode::ginrummy, 2, 3, [] {
    GS::Inst->turnNumber = 1;  // the robot moves first
    GiveRobotHand(1, CardsFromNames({std::begin(kMeldedHand), std::end(kMeldedHand)}));
  });
  ASSERT_EQ(table.firstTurn(), 1);
  const std::string openCard = table.OpenCard->cardName();
  ASSERT_TRUE(UntilUserTurn());
  EXPECT_FALSE(table.isTurnReveal());
  EXPECT_TRUE(table.IsTableButtonShown(0));
  table.OnGamesOptions("pass");
  // The robot has no use for the open card but may not pass again: it draws from the stock.
  ASSERT_TRUE(StepUntil([] { return Stock() == 30u; }, 10));
  EXPECT_TRUE(table.isTurnReveal());
  ASSERT_TRUE(
      StepUntil([&] { return table.OpenCard && table.OpenCard->cardName() != openCard; }, 5));
  EXPECT_EQ(Robot(1).player_cards.size(), 10u);
  // Still all in melds after its discard: it goes gin.
  EXPECT_TRUE(StepUntil([&] { return table.roundDeclare == 1; }, 8));
}

TEST_F(GinTableTest, RobotTakesAnOpenCardThatMakesANewMeldEvenWhenItCouldPass) {
  // The seed's deal must not open with the highest club: with every card in a meld the robot
  // throws the last card of the suit order, which would be the very card it took.
  std::string openCard;
  Gin_PlayUI& table = Open(GameMode::ginrummy, 2, 6, [&] {
    GS::Inst->turnNumber = 1;
    openCard = Table().OpenCard->cardName();
    const CARD& open = *Table().OpenCard->_card;
    // Two loose cards of the open card's value in other suits, the rest unusable for it.
    std::vector<std::string> hand;
    for (const char* suit : {"L", "K", "C", "F"}) {
      const std::string name = std::string(suit) + "-" + std::to_string(open.card_value);
      if (name != openCard && hand.size() < 2) hand.push_back(name);
    }
    const int other = open.card_value <= 7 ? 13 : 1;
    for (const char* name : {"L-", "K-", "C-", "F-"}) hand.push_back(name + std::to_string(other));
    const int far = open.card_value <= 7 ? 10 : 4;
    for (const char* name : {"L-", "K-", "C-", "F-"}) hand.push_back(name + std::to_string(far));
    GiveRobotHand(1, CardsFromNames(hand));
  });
  EXPECT_EQ(Robot(1).player_cards.size(), 10u);
  ASSERT_TRUE(
      StepUntil([&] { return table.OpenCard && table.OpenCard->cardName() != openCard; }, 6));
  EXPECT_TRUE(table.isTurnReveal());
  EXPECT_EQ(Stock(), 31u);  // it took, it did not draw
  const auto names = CardNames(Robot(1).player_cards);
  EXPECT_NE(std::find(names.begin(), names.end(), openCard), names.end());
  EXPECT_EQ(names.size(), 10u);
}

TEST_F(GinTableTest, AnEmptyStockEndsTheRoundWithoutScoreAndContinueDealsTheNext) {
  Gin_PlayUI& table = OpenAndDraw(GameMode::straight, 11);
  ASSERT_TRUE(table.cardTaken());
  table.round()->ReplaceStock({});
  const int64_t chips = State().myProfile.userChip;
  Tap(Hand().back());
  Tap(Hand().back());
  StepFor(1.2f);
  // The next turn found no stock: the alert is up and the table is cleared.
  qm::Node* alert = table.node().FindDeep("Alert_UI");
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->FindDeep("Title")->GetComponent<qm::Text>()->text, "Deck Empty!");
  EXPECT_TRUE(alert->FindDeep("ButtonObjs")->child(3)->activeSelf());
  EXPECT_TRUE(table.UserCards.empty());
  EXPECT_NE(qm::EventSystem::Current(), nullptr);
  EXPECT_EQ(table.usertotalpoint(), 0);

  table.StartGameRound();
  EXPECT_EQ(State().roundNumber, 2);
  EXPECT_FALSE(table.countdownObj->activeSelf());
  ASSERT_TRUE(StepUntil([&] { return !table.isDistributing(); }, 15));
  EXPECT_EQ(table.UserCards.size(), 10u);
  EXPECT_EQ(Stock(), 31u);
  EXPECT_EQ(State().myProfile.userChip, chips);  // no second boot in one match
}

TEST_F(GinTableTest, GinWithElevenMeldedCardsDiscardsFromTheMeldOfFour) {
  Gin_PlayUI& table = OpenAndDraw(GameMode::ginrummy, 6);
  GiveUserHand({"L-1", "L-2", "L-3", "L-4", "K-7", "C-7", "F-7", "C-10", "C-11", "C-12", "C-13"});
  EXPECT_EQ(table.userdeadwood, 0);
  EXPECT_EQ(table._tmp_card, "C-13");
  EXPECT_TRUE(table.IsTableButtonShown(2));
  EXPECT_FALSE(table.IsTableButtonShown(1));  // gin replaces knock
  table.OnGamesOptions("gin");
  EXPECT_EQ(table.roundDeclare, 0);
  EXPECT_TRUE(table.isDistributing());
  StepFor(0.5f);
  ASSERT_NE(table.OpenCard, nullptr);
  EXPECT_EQ(table.OpenCard->cardName(), "C-13");
  EXPECT_EQ(Hand().size(), 10u);
  EXPECT_EQ(table.userdeadwood, 0);
  EXPECT_EQ(qm::EventSystem::Current(), nullptr);  // locked through the declaration
  StepFor(3.2f);
  EXPECT_TRUE(table.UserCards.empty());  // no settlement screen yet: the round ends here
}

TEST_F(GinTableTest, KnockAfterTheDrawDiscardsTheHighestLooseCard) {
  Gin_PlayUI& table = OpenAndDraw(GameMode::ginrummy, 6);
  GiveUserHand({"L-5", "L-6", "L-7", "L-8", "K-9", "C-9", "F-9", "K-1", "F-2", "L-3", "K-13"});
  EXPECT_EQ(table.userdeadwood, 6);  // the loose king is left out: the knock discards it
  EXPECT_EQ(table._tmp_card, "K-13");
  EXPECT_EQ(DeadwoodLabel(), "6/10");
  ASSERT_TRUE(table.IsTableButtonShown(1));
  Gin_CardCell* king = View("K-13");
  table.OnGamesOptions("knock");
  EXPECT_EQ(table.OpenCard, king);
  float largest = 0;
  for (int frame = 0; frame < 12; ++frame) {
    Step();
    largest = std::max(largest, king->node().localScale().x);
  }
  EXPECT_GT(largest, 1.5f);  // the punch on its way to the pile
  StepFor(1.2f);
  EXPECT_EQ(Hand().size(), 10u);
  EXPECT_EQ(table.userdeadwood, 6);
  EXPECT_EQ(table.roundDeclare, 0);
}

TEST_F(GinTableTest, KnockBeforeDrawingKeepsTheHandAndThePile) {
  Gin_PlayUI& table = Open(GameMode::ginrummy, 2, 6);
  ASSERT_TRUE(UntilUserTurn());
  GiveUserHand({"L-5", "L-6", "L-7", "K-9", "C-9", "F-9", "K-1", "F-2", "L-3", "C-4"});
  EXPECT_EQ(table.userdeadwood, 10);
  ASSERT_TRUE(table.IsTableButtonShown(1));
  const Gin_CardCell* open = table.OpenCard;
  table.OnGamesOptions("knock");
  StepFor(0.5f);
  EXPECT_EQ(table.OpenCard, open);
  EXPECT_EQ(Hand().size(), 10u);
  EXPECT_EQ(table.roundDeclare, 0);
  EXPECT_FALSE(table.IsTableButtonShown(1));
}

// The deadwood panel grows back after a round cleared it, and a count that changes at full size
// only changes its label: no tween (a tween from full size to full size would run for nothing).
TEST_F(GinTableTest, TheDeadwoodPanelGrowsBackAfterAClearedRoundAndIsLeftAloneAtFullSize) {
  Gin_PlayUI& table = Open(GameMode::ginrummy, 2, 6);
  ASSERT_TRUE(UntilUserTurn());
  StepFor(0.5f);
  qm::Node& panel = *table.userDeadwood->node().parent();
  ASSERT_EQ(panel.localScale(), qm::Vec2(1, 1));
  GiveUserHand({"L-5", "L-6", "L-7", "K-9", "C-9", "F-9", "K-1", "F-2", "L-3", "C-4"});
  EXPECT_EQ(DeadwoodLabel(), "10/" + std::to_string(table.targetDeadwood()));
  Step();
  EXPECT_FALSE(qm::Tween::IsTweening(panel));
  table.ClearResult();
  EXPECT_EQ(panel.localScale(), qm::Vec2(0, 0));
  table.SetDeadWood();
  Step();
  EXPECT_TRUE(qm::Tween::IsTweening(panel));
  StepFor(0.5f);
  EXPECT_EQ(panel.localScale(), qm::Vec2(1, 1));
  EXPECT_FALSE(qm::Tween::IsTweening(panel));
}

}  // namespace
}  // namespace gintest
