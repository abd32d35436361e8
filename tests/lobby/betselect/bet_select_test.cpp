/*
 * Drives the bet selection popup through its own handlers and checks what it shows against the
 * stakes it writes into the shared game state. The lobby is loaded first with a chip balance, the
 * game mode and any remembered boot are put into the state, and InitBetPopup then builds the popup
 * from them. After that the tests move sliders or press handlers and read back the labels, tick
 * marks and GS fields. Boots are addressed by slider index, so several expectations rest on the
 * boot table: index 3 is 3,000, index 4 is 5,000 and index 7 is 15,000.
 */
#include <gtest/gtest.h>

#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "lobby/dashboard/LobbyFixture.h"

namespace lobbytest {
namespace {

class BetSelectTest : public LobbyTest {
 protected:
  // The order matters: the popup is taken from the loaded lobby, and the mode must be set before
  // InitBetPopup reads it. A test that needs a remembered boot has to write it before calling
  // this.
  BetSelectUI& OpenGin(int64_t chips = 50000) {
    OpenLobby(chips);
    State()._gameMode = GameMode::ginrummy;
    BetSelectUI::Inst->InitBetPopup();
    return *BetSelectUI::Inst;
  }
  // Steps past the closing animation, so that callers see the popup already switched off and can
  // open it again.
  BetSelectUI& Close(BetSelectUI& popup) {
    popup.onCloseScreen();
    StepFor(0.4f);
    return popup;
  }
};

// maxIndex is the last stop of the slider for these chips, and topBoot is the boot found at that
// stop.
struct RangeCase {
  int64_t chips;
  int maxIndex;
  int64_t topBoot;
};

class BootRangeTest : public BetSelectTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(BootRangeTest, OffersTheBootsUpToAFifthOfTheChips) {
  BetSelectUI& popup = OpenGin(GetParam().chips);
  EXPECT_EQ(popup.betSlider->minValue(), 0);
  EXPECT_EQ(popup.betSlider->maxValue(), GetParam().maxIndex);
  popup.betSlider->SetValue(popup.betSlider->maxValue());
  EXPECT_EQ(popup.chosenBoot(), GetParam().topBoot);
}

// A fifth of 60,000 is 12,000, so 10,000 at index 6 is the top and 15,000 is out of reach. A fifth
// of 2,500,000 is exactly 500,000, which shows that the limit itself is offered. A fifth of 2,000
// is 400, below the smallest boot, yet 500 stays on offer as the single stop.
INSTANTIATE_TEST_SUITE_P(Chips, BootRangeTest,
                         ::testing::Values(RangeCase{60000, 6, 10000},
                                           RangeCase{2500000, 18, 500000},
                                           RangeCase{2000, 0, 500}));

struct RememberCase {
  int64_t remembered;
  int64_t preselected;
};

class RememberedBootTest : public BetSelectTest,
                           public ::testing::WithParamInterface<RememberCase> {};

TEST_P(RememberedBootTest, PreselectsTheRememberedBootWithinTheRange) {
  // Written before the popup opens, because the preselection is made during InitBetPopup.
  State().gin_boot_amount = GetParam().remembered;
  BetSelectUI& popup = OpenGin(60000);
  EXPECT_EQ(popup.chosenBoot(), GetParam().preselected);
  EXPECT_EQ(popup.bootValueTxt->text, "Boot amount : " + GS::FormatNumber(GetParam().preselected));
}

// With 60,000 chips the top boot is 10,000. An offered boot is kept, 6,000 lies between two boots
// and moves up to 7,000, 400,000 is cut to the top, and 0, meaning nothing remembered, gives the
// smallest.
INSTANTIATE_TEST_SUITE_P(Boots, RememberedBootTest,
                         ::testing::Values(RememberCase{7000, 7000}, RememberCase{6000, 7000},
                                           RememberCase{400000, 10000}, RememberCase{0, 500}));

TEST_F(BetSelectTest, GinAlwaysOpensOnGinrummyWithThreePlayers) {
  BetSelectUI& popup = OpenGin();
  popup.OnSelectMode("straight");
  popup.OnPlayerSelect(2);
  EXPECT_EQ(State()._gameMode, GameMode::straight);
  EXPECT_TRUE(popup.modeTickMark[0]->activeSelf());
  EXPECT_TRUE(popup.TickMark[0]->activeSelf());
  Close(popup);
  EXPECT_FALSE(popup.isOpen());

  // Picking "straight" changed the mode in the state, so it is set back before reopening. The
  // ticks must then move from index 0 to index 1 in both rows, with no trace of the earlier
  // choice.
  State()._gameMode = GameMode::ginrummy;
  popup.InitBetPopup();
  EXPECT_EQ(State()._gameMode, GameMode::ginrummy);
  EXPECT_EQ(State().totalPlayer, 3);
  EXPECT_FALSE(popup.modeTickMark[0]->activeSelf());
  EXPECT_TRUE(popup.modeTickMark[1]->activeSelf());
  EXPECT_FALSE(popup.modeTickMark[2]->activeSelf());
  EXPECT_FALSE(popup.TickMark[0]->activeSelf());
  EXPECT_TRUE(popup.TickMark[1]->activeSelf());
}

TEST_F(BetSelectTest, ClosingRemembersTheBootOfItsVariantForTheNextOpening) {
  BetSelectUI& popup = OpenGin(1000000);
  popup.OnSelectMode("oklahoma");
  popup.betSlider->SetValue(7);  // 15,000
  Close(popup);
  // The boot goes to the variant that was selected when the popup closed; the gin amount must stay
  // untouched.
  EXPECT_EQ(State().oklahoma_boot_amount, 15000);
  EXPECT_EQ(State().gin_boot_amount, 0);

  popup.InitBetPopup();
  popup.OnSelectMode("oklahoma");
  EXPECT_EQ(popup.betSlider->value(), 7);
  EXPECT_EQ(popup.bootValueTxt->text, "Boot amount : 15,000");
}

TEST_F(BetSelectTest, MovingTheBootSliderTakesTheBoot) {
  BetSelectUI& popup = OpenGin();
  popup.betSlider->SetValue(3);
  EXPECT_EQ(popup.chosenBoot(), 3000);
  EXPECT_EQ(State().boot_amount, 3000);
  EXPECT_EQ(popup.bootValueTxt->text, "Boot amount : 3,000");
}

// The slider holds an index from 0 to 3, not the points themselves, so index 2 stands for a target
// of 100.
TEST_F(BetSelectTest, PointsSliderShowsTheTarget) {
  BetSelectUI& popup = OpenGin();
  const char* labels[] = {"Point : 10", "Point : 50", "Point : 100", "Point : 150"};
  for (int index = 0; index < 4; ++index) {
    popup.pointSlider->SetValue(index);
    EXPECT_EQ(popup.pointValueTxt->text, labels[index]);
  }
  EXPECT_EQ(popup.pointSlider->maxValue(), 3);
}

TEST_F(BetSelectTest, PlayWritesTheStakesAndOpensTheTableOnce) {
  BetSelectUI& popup = OpenGin(1000000);
  popup.OnPlayerSelect(2);
  popup.betSlider->SetValue(4);  // 5,000
  popup.pointSlider->SetValue(2);
  popup.OnPlayBtnClick();
  // A second press must not disturb the stakes or the pending scene load.
  popup.OnPlayBtnClick();
  EXPECT_EQ(State().boot_amount, 5000);
  EXPECT_EQ(State().betPoint, 100);
  EXPECT_EQ(State().totalPlayer, 2);
  EXPECT_TRUE(State().node().IsInvoking("LoadPlayScene"));
  // Read after both presses, so the comparison below covers the late close alone.
  const int plays = State().myProfile.ginPlay;
  popup.onCloseScreen();  // too late: the table is on its way
  EXPECT_EQ(State().gin_boot_amount, 0);
  EXPECT_EQ(State().myProfile.ginPlay, plays);
}

TEST_F(BetSelectTest, HazariShowsItsOwnPanelAndStartsOnTheOklahomaBoot) {
  OpenLobby(100000);
  // Hazari has no remembered boot of its own in this test: it takes the oklahoma one, and 3,000 is
  // index 3 on the second slider.
  State().oklahoma_boot_amount = 3000;
  State()._gameMode = GameMode::hazari;
  BetSelectUI& popup = *BetSelectUI::Inst;
  popup.InitBetPopup();
  EXPECT_TRUE(popup.hazariObj->activeSelf());
  EXPECT_FALSE(popup.ginObj->activeSelf());
  EXPECT_EQ(popup.betSlider2->value(), 3);
  EXPECT_EQ(popup.bootValueTxt2->text, "Boot amount : 3,000");
  popup.OnPlayBtnClick();
  EXPECT_EQ(State().totalPlayer, 4);
  EXPECT_EQ(State().boot_amount, 3000);
}

TEST_F(BetSelectTest, PopupAnimatesOpenAndIsSwitchedOffWhenClosed) {
  BetSelectUI& popup = OpenGin();
  // The backdrop is opaque at once while the panel still has to grow from nothing. Opening scales
  // the inner rect, whereas closing shrinks the popup's own node.
  EXPECT_EQ(popup._rect->localScale().x, 0.f);
  EXPECT_EQ(popup._blurBG->alpha, 1.f);
  StepFor(0.45f);
  EXPECT_NEAR(popup._rect->localScale().x, 1.f, 1e-3);
  Close(popup);
  EXPECT_FALSE(popup.node().activeSelf());
  EXPECT_EQ(popup._blurBG->alpha, 0.f);
  EXPECT_EQ(popup.node().localScale().x, 0.f);
}

}  // namespace
}  // namespace lobbytest
