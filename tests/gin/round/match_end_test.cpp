/*
 * Plays a match to its final settlement on a headless screen and checks what follows: the pot, the
 * win and loss counts, the quest reports, the result screen and its buttons. FinishMatch sets a
 * target that a single round passes, waits for Continue to appear and presses it, which brings up
 * Gin_WinUI. Quest reports reach the tests through a static hook that fills quests_. The button
 * tests also need the table's registrations and a Preloader, because their presses show the
 * loading overlay and can lead to a scene load.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "core/scene/Preloader.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gin/round/Gin_RoundCell.h"
#include "gin/round/Gin_WinUI.h"
#include "gin/round/RoundScreenFixture.h"
#include "gin/table/GinTableHooks.h"
#include "gin/table/GinTableRegistry.h"
#include "platform/ToastHelper.h"

namespace roundtest {
namespace {

using Quest = std::tuple<QuestType, int64_t, GameMode>;

class MatchEndTest : public RoundScreenTest {
 protected:
  void SetUp() override {
    RoundScreenTest::SetUp();
    GinTableHooks::updateQuest = [this](QuestType type, int64_t value, GameMode mode) {
      quests_.emplace_back(type, value, mode);
    };
  }
  void TearDown() override {
    // The hook is static and its lambda holds this fixture, so leaving it set would let a later
    // call write into a destroyed quests_.
    GinTableHooks::updateQuest = nullptr;
    RoundScreenTest::TearDown();
  }

  // Plays out a last round in which the given player (0 the user) wins the match.
  Gin_WinUI& FinishMatch(int winner, int players, GameMode mode) {
    State()._gameMode = mode;
    // One round must be enough: 2 against 20 gains 18, and with three seats 20 + 20 - 2 = 38, both
    // past a target of 10.
    State().betPoint = 10;
    std::vector<int> deadwoods(players, 20);
    deadwoods[winner] = 2;
    Seat(deadwoods, winner);
    Open();
    // The last settlement waits on its Continue; the result comes only on the press.
    EXPECT_TRUE(StepUntil([] { return Gin_RoundUI::Inst->continueObj->activeSelf(); }, 8));
    EXPECT_EQ(Gin_WinUI::Inst, nullptr);
    Gin_RoundUI::Inst->OnResultBtnClick("continue");
    EXPECT_TRUE(StepUntil([] { return Gin_WinUI::Inst != nullptr; }, 1));
    return *Gin_WinUI::Inst;
  }

  // Reports in order of arrival. Tests compare the whole list, so an extra or reordered report
  // fails too.
  std::vector<Quest> quests_;
};

// The pot is boot_amount times the seats, here 1,000 x 2 = 2,000, and is credited whole. The chip
// quest reports 1,000, not the pot.
TEST_F(MatchEndTest, UserWinTakesThePotCountsTheWinAndReportsTwoQuests) {
  const int64_t chips = State().myProfile.userChip;
  const int wins = State().myProfile.ginWin;
  Gin_WinUI& result = FinishMatch(0, 2, GameMode::ginrummy);
  EXPECT_EQ(result.wonText->text, "YOU WON");
  EXPECT_EQ(result._chipAmount->text, "+ 2,000");
  EXPECT_EQ(State().myProfile.userChip, chips + 2000);
  EXPECT_EQ(State().myProfile.ginWin, wins + 1);
  EXPECT_EQ(result.winProfile->picture, State().profilePic);
  EXPECT_EQ(quests_, (std::vector<Quest>{{QuestType::WonGame, 1, GameMode::ginrummy},
                                         {QuestType::WonGameChips, 1000, GameMode::ginrummy}}));
}

// Sets up the round by hand instead of through FinishMatch, because the chips have to be read
// before Continue is pressed.
TEST_F(MatchEndTest, PotIsPaidWhileTheLastSettlementWaitsAndTheResultCanStepAside) {
  const int64_t chips = State().myProfile.userChip;
  State().betPoint = 10;
  Seat({2, 20}, 0);
  Gin_RoundUI& screen = Open();
  ASSERT_TRUE(StepUntil([&] { return screen.continueObj->activeSelf(); }, 8));
  // Closing the app here must not lose the pot.
  EXPECT_EQ(State().myProfile.userChip, chips + 2000);
  StepFor(30);
  EXPECT_TRUE(screen.continueObj->activeSelf()) << "the settlement waits for the player";
  EXPECT_EQ(Gin_WinUI::Inst, nullptr);

  screen.OnResultBtnClick("continue");
  ASSERT_NE(Gin_WinUI::Inst, nullptr);
  Gin_WinUI& result = *Gin_WinUI::Inst;
  EXPECT_FALSE(screen.continueObj->activeSelf());
  // "lastround" only hides the result node. The next Continue has to show that same instance
  // again, since building a second one could pay the pot twice.
  result.OnWinUIBtnClick("lastround");
  EXPECT_FALSE(result.node().activeSelf());
  EXPECT_TRUE(screen.continueObj->activeSelf());
  screen.OnResultBtnClick("continue");
  EXPECT_EQ(Gin_WinUI::Inst, &result);
  EXPECT_TRUE(result.node().activeSelf());
  EXPECT_EQ(State().myProfile.userChip, chips + 2000) << "paid once, however often it is shown";
}

// Three seats make a pot of 3,000, yet the chip quest still reports 1,000, as with two seats. Only
// WonGame carries the variant that was played.
TEST_F(MatchEndTest, ChipQuestIsFiledUnderGinrummyWhateverTheVariant) {
  const int wins = State().myProfile.straightWin;
  FinishMatch(0, 3, GameMode::straight);
  EXPECT_EQ(State().myProfile.straightWin, wins + 1);
  EXPECT_EQ(quests_, (std::vector<Quest>{{QuestType::WonGame, 1, GameMode::straight},
                                         {QuestType::WonGameChips, 1000, GameMode::ginrummy}}));
}

TEST_F(MatchEndTest, RobotWinningThreeSeatsIsPaidAloneAndTotalsAreReset) {
  const int64_t chips = State().myProfile.userChip;
  const int losses = State().myProfile.oklahamaLoss;
  Seat({20, 20, 20}, 0);  // seats the robots so their balances can be read first
  // Player 2 sits at roboDetails[1], as the user has no entry there. FinishMatch seats everyone
  // again with new TablePlayerInfo records, but both seatings take _detail from the same
  // ROBODetails entries, so these balances remain comparable.
  const int64_t winnerChips = State().roboDetails[1]->_detail->chip;
  const int64_t otherChips = State().roboDetails[0]->_detail->chip;

  Gin_WinUI& result = FinishMatch(2, 3, GameMode::oklahoma);
  EXPECT_EQ(result.wonText->text, "YOU LOST");
  EXPECT_EQ(result._chipAmount->text, "- 1,000");
  EXPECT_EQ(State().roboDetails[1]->_detail->chip, winnerChips + 3000);
  EXPECT_EQ(State().roboDetails[0]->_detail->chip, otherChips);
  // The label says "- 1,000", but the end of the match takes nothing from the user's balance.
  EXPECT_EQ(State().myProfile.userChip, chips);
  EXPECT_EQ(State().myProfile.oklahamaLoss, losses + 1);
  EXPECT_TRUE(quests_.empty());
  for (const SeatPtr& seat : State().roboDetails) {
    EXPECT_EQ(seat->playerDeadwood, 0);
    EXPECT_EQ(seat->playertotalPoint, 0);
  }
}

// The alert belongs to the lobby, above this library; the replayed table only needs it to build.
class AlertStandIn : public qm::Component {};

class ResultButtonsTest : public MatchEndTest {
 protected:
  void SetUp() override {
    MatchEndTest::SetUp();
    RegisterGinTable();
    if (!qm::ComponentRegistry::Instance().Has("Alert_UI")) {
      qm::ComponentRegistry::Instance().Register<AlertStandIn>("Alert_UI");
    }
    qm::Instantiate("Preloader", world_->sceneRoot());
  }
};

// Sharing shows the overlay without leaving the scene, hence no pending load.
TEST_F(ResultButtonsTest, EveryPressShowsTheLoadingOverlay) {
  Gin_WinUI& result = FinishMatch(1, 2, GameMode::ginrummy);
  ASSERT_FALSE(Preloader::Inst->isOn());
  result.OnWinUIBtnClick("share");
  EXPECT_TRUE(Preloader::Inst->isOn());
  EXPECT_FALSE(world_->sceneLoadPending());
}

TEST_F(ResultButtonsTest, ContinueReturnsToTheLobby) {
  Gin_WinUI& result = FinishMatch(1, 2, GameMode::ginrummy);
  result.OnWinUIBtnClick("continue");
  EXPECT_TRUE(world_->sceneLoadPending());
  EXPECT_FALSE(GS::Inst->node().IsInvoking("LoadPlayAgainScene"));
}

TEST_F(ResultButtonsTest, PlayWithMoreChipsThanTheBootReplaysOnce) {
  Gin_WinUI& result = FinishMatch(1, 2, GameMode::ginrummy);
  State().myProfile.userChip = State().boot_amount + 1;
  result.OnWinUIBtnClick("play");
  // The second press must not count another game: ginPlay rises by one below, not two.
  result.OnWinUIBtnClick("play");
  EXPECT_TRUE(GS::Inst->node().IsInvoking("LoadPlayAgainScene"));
  EXPECT_FALSE(world_->sceneLoadPending());
  const int plays = State().myProfile.ginPlay;
  // The replay is a delayed invoke, so no scene load is pending right after the press; 1.1 s is
  // enough for it to fire.
  StepFor(1.1f);
  EXPECT_EQ(State().myProfile.ginPlay, plays + 1);
  EXPECT_EQ(world_->sceneName(), "GinPlaying");
}

// Having exactly the boot is not enough: 1,000 chips against a boot of 1,000 leads to the lobby,
// while 1,001 in the test above replays.
TEST_F(ResultButtonsTest, PlayWithChipsEqualToTheBootGoesBackWithANotice) {
  Gin_WinUI& result = FinishMatch(1, 2, GameMode::ginrummy);
  State().myProfile.userChip = State().boot_amount;
  result.OnWinUIBtnClick("play");
  EXPECT_FALSE(GS::Inst->node().IsInvoking("LoadPlayAgainScene"));
  EXPECT_TRUE(world_->sceneLoadPending());
  ASSERT_FALSE(ToastHelper::Recent().empty());
  EXPECT_EQ(ToastHelper::Recent().back(), "You do not have enough coins to play!");
}

}  // namespace
}  // namespace roundtest
