/*
 * Plays the Hi-Lo mini game through its button commands, with the deck list in the shared state
 * rigged so that the next card is known. A game goes from the "stake" phase to "calling", and a
 * call passes through "dealing" and, when right, "moving" before the next one; five right calls
 * pay out, and a wrong one ends in "lost" until reset. The call describes the card on show: "high"
 * claims that it outranks the card to come. The tests step time past the fades and turns, since
 * the phase changes with them.
 */
#include <gtest/gtest.h>

#include "core/cards/Card.h"
#include "core/cards/Deck.h"
#include "engine/input/KeyInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"
#include "lobby/dashboard/LobbyFixture.h"
#include "lobby/hilo/HiLoCard.h"
#include "lobby/hilo/HiLoGameScript.h"

namespace lobbytest {
namespace {

// The deck list decides every draw: a list of one card deals that card (or, when it would tie,
// a card of the full deck).
class HiLoTest : public LobbyTest {
 protected:
  // The screen's registration comes on top of the lobby's and must be done before the miniGame
  // button is pressed.
  void SetUp() override {
    LobbyTest::SetUp();
    RegisterHiLo();
  }

  // Reloads the lobby as well, so a test may call this repeatedly to begin again with a new screen
  // and the given chips.
  HiLoGameScript& OpenHiLo(int64_t chips = 50000) {
    OpenLobby(chips).OnDashboardBtnClick("miniGame");
    Step();
    Step();
    EXPECT_NE(HiLoGameScript::Inst, nullptr);
    return *HiLoGameScript::Inst;
  }
  static void DeckOf(const std::string& card) { State().totalCards = CardsFromNames({card}); }

  // Stakes and deals `first` on show.
  void Start(HiLoGameScript& game, const std::string& stake, const std::string& first) {
    // The list must be set before the press, because the opening card is drawn from it.
    DeckOf(first);
    game.BetInputText->SetText(stake);
    game.HiLoButtons("playnow");
    StepFor(0.6f);
  }
  // Calls with `next` to come and lets the deal, the judging and any turn run out.
  void Call(HiLoGameScript& game, const char* call, const std::string& next) {
    DeckOf(next);
    game.HiLoButtons(call);
    StepFor(1.7f);
  }
  static int64_t Chips() { return State().myProfile.userChip; }
};

// The balance is 500, so "501" is a well-formed stake that fails for lack of chips, while the
// others break the rule on what a stake is. After a refusal the chips, the phase and the stake
// panel must be as before.
TEST_F(HiLoTest, WhatCannotBeAStakeTakesNothingAndSaysWhy) {
  HiLoGameScript& game = OpenHiLo(500);
  const std::string rule = "A stake is a whole number of coins, at least 1";
  struct Case {
    const char* stake;
    std::string message;
  };
  for (const Case& c : {Case{"0", rule}, Case{"-5", rule}, Case{"abc", rule}, Case{"", rule},
                        Case{"1.5", rule}, Case{"501", "You don't have enough coins"}}) {
    game.BetInputText->SetText(c.stake);
    game.HiLoButtons("playnow");
    Step();
    EXPECT_EQ(Chips(), 500) << c.stake;
    EXPECT_EQ(game.Phase(), "stake") << c.stake;
    EXPECT_TRUE(game.BetSelection->activeSelf());
    EXPECT_FALSE(game.GameInfoObj->activeSelf());
    Alert_UI* alert = OpenAlert();
    ASSERT_NE(alert, nullptr) << c.stake;
    EXPECT_EQ(alert->Title->text, "Alert");
    EXPECT_EQ(alert->Msg->text, c.message) << c.stake;
    // Its one button is the alert's centred "OK", not the left-hand "No".
    EXPECT_FALSE(alert->ButtonObjs[0]->activeSelf());
    EXPECT_TRUE(alert->ButtonObjs[1]->activeSelf());
    int alerts = 0;
    for (const auto& child : DashboardUI::Inst->node().children())
      alerts += child->GetComponent<Alert_UI>() != nullptr;
    EXPECT_EQ(alerts, 1);
    // Removes the alert and steps once so that the next case starts clean; otherwise the count of
    // one alert would fail.
    alert->node().Destroy();
    Step();
  }
}

TEST_F(HiLoTest, AStakeOfAllTheChipsIsTakenAtOnce) {
  HiLoGameScript& game = OpenHiLo(500);
  Start(game, "500", "L-9");
  EXPECT_EQ(Chips(), 0);
  EXPECT_EQ(DashboardUI::Inst->userChip->text, "0");
  EXPECT_EQ(game.Phase(), "calling");
  EXPECT_EQ(game.BetAmountText->text, "500");
  // The win shown is the full prize of five times the stake, here 5 x 500.
  EXPECT_EQ(game.WinAmountText->text, "2,500");
  EXPECT_EQ(game.AvailableCountText->text, "5X");
  EXPECT_TRUE(game.btnList[0]->interactable() && game.btnList[1]->interactable());
  EXPECT_EQ(game.lastCard->card_name, "L-9");
}

TEST_F(HiLoTest, FiveRightCallsPayFiveTimesTheStake) {
  HiLoGameScript& game = OpenHiLo();
  Start(game, "100", "L-9");
  // Starting from the nine on show: nine over four is "high", four under twelve is "low", twelve
  // under the ace is "low", the ace over two is "high", and two under thirteen is "low".
  const std::pair<const char*, const char*> calls[] = {
      {"high", "K-4"}, {"low", "C-12"}, {"low", "F-1"}, {"high", "L-2"}, {"low", "K-13"}};
  const char* left[] = {"4X", "3X", "2X", "1X", "0X"};
  for (int i = 0; i < 5; ++i) {
    DeckOf(calls[i].second);
    game.HiLoButtons(calls[i].first);
    // The buttons lock and the remaining count drops at the press, before the card is judged, so a
    // second call cannot slip in during the deal.
    EXPECT_FALSE(game.btnList[0]->interactable());
    EXPECT_EQ(game.Phase(), "dealing");
    EXPECT_EQ(game.AvailableCountText->text, left[i]);
    StepFor(1.7f);
    // The fifth right call is left out here because it ends the game and returns it to the stake
    // phase.
    if (i < 4) {
      EXPECT_EQ(game.Phase(), "calling") << i;
      EXPECT_EQ(game.lastCard->card_name, calls[i].second);
      EXPECT_EQ(game.cardCount, i + 1);
    }
  }
  // 50,000 less the stake of 100 plus the prize of 500.
  EXPECT_EQ(Chips(), 50400);
  EXPECT_EQ(DashboardUI::Inst->userChip->text, "50,400");
  Alert_UI* alert = OpenAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->Title->text, "Congratulations");
  EXPECT_EQ(alert->Msg->text, "You won 500 coins in Hi-Lo game");
  EXPECT_EQ(game.Phase(), "stake");
  EXPECT_EQ(game.AvailableCountText->text, "5X");
  EXPECT_TRUE(game.CardList.empty());
}

TEST_F(HiLoTest, AWrongFifthCallLosesTheStakeUntilReset) {
  HiLoGameScript& game = OpenHiLo();
  Start(game, "100", "L-9");
  Call(game, "high", "K-4");
  Call(game, "low", "C-12");
  Call(game, "low", "F-1");
  Call(game, "high", "L-2");
  Call(game, "high", "K-13");  // a two is outranked by every other card
  EXPECT_EQ(game.Phase(), "lost");
  EXPECT_EQ(game.lossText->text, HiLoGameScript::kLossText);
  EXPECT_TRUE(game.ResetBtn->activeSelf());
  EXPECT_FALSE(game.btnList[0]->interactable() || game.btnList[1]->interactable());
  // Nothing more is taken at the loss: the 100 went when the game started, and reset gives none of
  // it back.
  EXPECT_EQ(Chips(), 49900);
  EXPECT_EQ(OpenAlert(), nullptr);
  game.HiLoButtons("high");  // no call after a loss
  EXPECT_EQ(game.cardCount, 5);
  game.HiLoButtons("reset");
  EXPECT_EQ(game.Phase(), "stake");
  EXPECT_EQ(game.lossText->text, "");
  EXPECT_FALSE(game.ResetBtn->activeSelf());
  EXPECT_TRUE(game.BetSelection->activeSelf());
  EXPECT_EQ(Chips(), 49900);
}

TEST_F(HiLoTest, AcesOutrankEveryCardBothOnShowAndComingNext) {
  struct Case {
    const char* shown;
    const char* call;
    const char* next;
    bool right;
  };
  // The number after the dash is the rank, and 1 counts above 13. So an ace on show is "high" even
  // against a king, and a king on show is "low" when an ace follows.
  const Case cases[] = {{"L-1", "high", "K-13", true},  {"L-1", "high", "K-2", true},
                        {"L-1", "low", "K-13", false},  {"L-13", "low", "K-1", true},
                        {"L-13", "high", "K-1", false}, {"L-2", "low", "K-3", true},
                        {"L-2", "high", "K-1", false}};
  for (const auto& c : cases) {
    // A new screen for each case, since a lost game would accept no further call.
    HiLoGameScript& game = OpenHiLo();
    Start(game, "10", c.shown);
    Call(game, c.call, c.next);
    EXPECT_EQ(game.Phase(), c.right ? "calling" : "lost")
        << c.shown << " " << c.call << " " << c.next;
  }
}

TEST_F(HiLoTest, DrawsFromAFullDeckWhenTheDeckListCannotGiveACard) {
  HiLoGameScript& game = OpenHiLo();
  State().totalCards.clear();
  for (int i = 0; i < 50; ++i)
    EXPECT_TRUE(IsDeckCardName(game.GetRandomizeCard(true, nullptr)->card_name));
  DeckOf("L-7");
  const CardPtr seven = game.GetRandomizeCard(true, nullptr);
  EXPECT_EQ(seven->card_name, "L-7");
  // Repeated because the draw is random: a single draw from the full deck would rarely hit a seven
  // by chance, so it would prove little.
  for (int i = 0; i < 50; ++i) {
    const CardPtr next = game.GetRandomizeCard(false, seven);
    EXPECT_NE(next->card_value, 7);
    EXPECT_TRUE(IsDeckCardName(next->card_name));
  }
  // A game on such a list runs on.
  Start(game, "100", "L-7");
  // K-7 would tie with the seven on show and is replaced by a random card. The call may therefore
  // be right or wrong, and the test asks only that the game does not hang in "dealing".
  Call(game, "high", "K-7");
  EXPECT_NE(game.lastCard->card_value, 7);
  EXPECT_NE(game.Phase(), "dealing");
}

TEST_F(HiLoTest, ClosingMidGameKeepsTheStakeAndDestroysTheScreenAfterASecond) {
  HiLoGameScript& game = OpenHiLo();
  Start(game, "300", "L-9");
  // One right call earns nothing by itself, so leaving now costs the whole stake: 50,000 less 300.
  Call(game, "high", "K-4");
  game.HiLoButtons("close");
  EXPECT_EQ(game.Phase(), "closing");
  StepFor(0.9f);
  ASSERT_NE(HiLoGameScript::Inst, nullptr);
  // The screen is gone after this step, so from here on the checks must not touch the game
  // reference.
  StepFor(0.2f);
  EXPECT_EQ(HiLoGameScript::Inst, nullptr);
  EXPECT_EQ(Chips(), 49700);
  EXPECT_EQ(DashboardUI::Inst->userChip->text, GS::FormatNumber(Chips()));
}

TEST_F(HiLoTest, ARightCallTurnsTheCardHalfwayAndLaysItOnTheWestPlace) {
  HiLoGameScript& game = OpenHiLo();
  Start(game, "100", "L-9");
  const qm::Vec2 stock = game.stockCardRef->worldPosition();
  const qm::Vec2 west = game.westCardRef->worldPosition();
  DeckOf("K-4");
  game.HiLoButtons("high");
  // Taken after the press, which is what puts the new card on the stock place.
  HiLoCard& card = *game.CurrentCardCell;
  EXPECT_EQ(card.node().worldPosition(), stock);
  StepFor(0.5f);  // the fade: judged right at its end
  EXPECT_FLOAT_EQ(card.canvas->alpha, 1.f);
  EXPECT_EQ(game.Phase(), "moving");
  // The first leg's three tweens end together: turned half round, halfway, grown.
  ASSERT_TRUE(StepUntil([&] { return card.node().localRotation() >= 179.9f; }, 0.7f));
  const qm::Vec2 halfway = (stock + west) * 0.5f;
  EXPECT_NEAR(card.node().worldPosition().x, halfway.x, 0.5f);
  EXPECT_NEAR(card.node().worldPosition().y, halfway.y, 0.5f);
  EXPECT_NEAR(card.node().localScale().x, 1.3f, 0.01f);
  EXPECT_NEAR(card.node().localScale().y, 1.3f, 0.01f);
  StepFor(0.6f);
  EXPECT_EQ(game.Phase(), "calling");
  EXPECT_NEAR(card.node().worldPosition().x, west.x, 0.5f);
  // The turn runs on from 180 to 360 and is not wound back, so the angle ends at a full circle.
  EXPECT_NEAR(card.node().localRotation(), 360, 0.5f);
  EXPECT_NEAR(card.node().localScale().x, 1.f, 0.01f);
  EXPECT_TRUE(game.btnList[0]->interactable() && game.btnList[1]->interactable());
}

TEST_F(HiLoTest, ClosingFadesThePanelAfterAPauseAndTheBackdropAtOnce) {
  HiLoGameScript& game = OpenHiLo();
  // The backdrop must have finished fading in, or its drop after closing could not be told from an
  // unfinished opening.
  StepFor(2.1f);  // opened
  EXPECT_FLOAT_EQ(game._blurBG->alpha, 1.f);
  game.HiLoButtons("close");
  StepFor(0.25f);
  // A quarter of a second in, the panel is still waiting out its pause while the backdrop is
  // already fading.
  EXPECT_FLOAT_EQ(game._blurPopup->alpha, 1.f);
  EXPECT_LT(game._blurBG->alpha, 1.f);
  StepFor(0.5f);
  EXPECT_NEAR(game._blurPopup->alpha, 0.f, 0.01f);
  EXPECT_GT(game._blurBG->alpha, 0.f);  // two seconds long, cut short by the destruction
}

TEST_F(HiLoTest, AFifthRightCallJudgedBeforeTheScreenClosesIsPaid) {
  HiLoGameScript& game = OpenHiLo();
  Start(game, "100", "L-9");
  Call(game, "high", "K-4");
  Call(game, "low", "C-12");
  Call(game, "low", "F-1");
  Call(game, "high", "L-2");
  DeckOf("K-13");
  game.HiLoButtons("low");
  // Judging comes at the end of the half-second fade, so at 0.6 seconds the call is decided but
  // the card has not arrived.
  StepFor(0.6f);  // judged right; the card is turning
  EXPECT_EQ(game.Phase(), "moving");
  qm::FeedKey(qm::keys::kEscape);  // the back key closes as "close" does
  StepFor(1.1f);
  EXPECT_EQ(HiLoGameScript::Inst, nullptr);
  // Closing must not swallow a prize already won: 50,000 less 100 plus 500, although the turn was
  // cut short.
  EXPECT_EQ(Chips(), 50400);
  EXPECT_EQ(DashboardUI::Inst->userChip->text, "50,400");
}

}  // namespace
}  // namespace lobbytest
