/*
 * Runs the settlement screen over a fake table and checks the scores, labels, rows and timing the
 * player sees. Seat prepares the deadwoods and totals, and OpenAndScore steps the world until the
 * round has a winner row in _targetCell. Tests about timing or the end of a match then step
 * further, up to the next round or the result. The steps are simulated time, so the durations used
 * here are tied to the screen's own animations.
 */
#include <gtest/gtest.h>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gin/round/Gin_ExtraPoint.h"
#include "gin/round/Gin_RoundCardCell.h"
#include "gin/round/Gin_RoundCell.h"
#include "gin/round/RoundScreenFixture.h"

namespace roundtest {
namespace {

// The bonus label the round created on its winner's row, or null.
Gin_ExtraPoint* BonusLabel(const Gin_RoundUI& screen) {
  // Needs a scored round: _targetCell is null until then.
  return screen._targetCell->node().GetComponentInChildren<Gin_ExtraPoint>();
}

int Total(const Gin_RoundCell& row) {
  return row._info->playertotalPoint;
}

// One round and its expected outcome. The number of deadwoods sets the number of seats, and
// declarer, winner and the rows share the same player index.
struct ScreenCase {
  const char* name;
  std::vector<int> deadwoods;  // per player: the user first
  int declarer;
  bool doubled;
  int winner;
  int gain;
  const char* label;  // "", "GIN" (the gin picture) or "UNDERCUT"
};

// GoogleTest finds this by argument lookup, so it has to stay in the namespace of ScreenCase; it
// makes failures print the case name instead of raw bytes.
void PrintTo(const ScreenCase& c, std::ostream* os) {
  *os << c.name;
}

// RoundScreenTest is already a test fixture, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SettlementScoresTest : public RoundScreenTest,
                             public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(SettlementScoresTest, WinnerTakesTheDifferenceAndTheBonusOthersKeepTheirTotals) {
  const ScreenCase& c = GetParam();
  // Starting at 20, even the largest gain of 48 reaches only 68, below the fixture's target of
  // 100, so none of these rounds ends the match.
  const std::vector<int> before(c.deadwoods.size(), 20);
  table_.isOklahamaSpade = c.doubled;
  Seat(c.deadwoods, c.declarer, before);
  Gin_RoundUI& screen = OpenAndScore();

  ASSERT_EQ(screen.tmpList.size(), c.deadwoods.size());
  EXPECT_EQ(screen._targetCell, screen.tmpList[c.winner]);
  for (size_t seat = 0; seat < c.deadwoods.size(); ++seat) {
    const int gain = static_cast<int>(seat) == c.winner ? c.gain : 0;
    EXPECT_EQ(Total(*screen.tmpList[seat]), before[seat] + gain) << "seat " << seat;
  }
  EXPECT_EQ(screen.tmpList[c.winner]->totalPoint->text, std::to_string(20 + c.gain));

  Gin_ExtraPoint* label = BonusLabel(screen);
  // The label is a const char*, so it is wrapped in a string to compare the text and not the
  // pointers.
  if (std::string(c.label).empty()) {
    EXPECT_EQ(label, nullptr);
  } else {
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->point->text, "+25");
    const bool gin = std::string(c.label) == "GIN";
    // Picture 0 is the gin one and picture 1 the undercut one.
    EXPECT_EQ(label->_lbl->picture, label->_lblSprite[gin ? 0 : 1].picture);
    EXPECT_EQ(screen.isGin, gin);
  }
  // The table holds the user's new total from the scoring on; the row has counted up to it by
  // the end of the round: 2.2 s after the scoring and a pause of 1 s, or 2 s after a bonus.
  StepFor(2.2f + (label ? 2.f : 1.f) + 0.1f);
  EXPECT_EQ(table_.usertotalpoint, Total(*screen.tmpList[0]));
}

// The gain is the sum of the other deadwoods less the winner's own, taken off once, plus 25 for a
// gin or an undercut. So 9, 5, 4 won by the last seat gives 9 + 5 - 4 + 25 = 35. Doubling applies
// to the deadwoods but not to the bonus: 6 against 5 gives 12 - 10 + 25 = 27. In the tied cases
// here the user wins, whoever declared.
INSTANTIATE_TEST_SUITE_P(
    Rounds, SettlementScoresTest,
    ::testing::Values(
        ScreenCase{"Knock8Against12", {8, 12}, 0, false, 0, 4, ""},
        ScreenCase{"Gin0Against23", {0, 23}, 0, false, 0, 48, "GIN"},
        ScreenCase{"Knock7UndercutBy5", {7, 5}, 0, false, 1, 27, "UNDERCUT"},
        ScreenCase{"Tie6UserDeclared", {6, 6}, 0, false, 0, 25, "UNDERCUT"},
        ScreenCase{"Tie6RobotDeclared", {6, 6}, 1, false, 0, 25, "UNDERCUT"},
        ScreenCase{"DoubledKnock4Against9", {4, 9}, 0, true, 0, 10, ""},
        ScreenCase{"DoubledKnock6UndercutBy5", {6, 5}, 0, true, 1, 27, "UNDERCUT"},
        ScreenCase{"RobotGinUserAlsoZero", {0, 0}, 1, false, 0, 25, "GIN"},
        ScreenCase{"ThreeSeatsUndercutByTheOtherRobot", {9, 5, 4}, 1, false, 2, 35, "UNDERCUT"},
        ScreenCase{"ThreeSeatsDeclarerCollectsBoth", {9, 5, 7}, 1, false, 1, 11, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoundScreenTest, DoubledRoundShowsDoubledDeadwoodButAPlainBonus) {
  table_.isOklahamaSpade = true;
  Seat({6, 5}, 0);
  Gin_RoundUI& screen = OpenAndScore();
  EXPECT_EQ(screen.tmpList[0]->playerDeadwood->text, "12");
  EXPECT_EQ(screen.tmpList[1]->playerDeadwood->text, "10");
  // The row doubles its own copy of the player info; the seat keeps the plain 5, so the doubling
  // cannot pile up in the shared state.
  EXPECT_EQ(screen.tmpList[1]->_info->playerDeadwood, 10);
  EXPECT_EQ(State().roboDetails[0]->playerDeadwood, 5);  // the seat's count is left as it was
  EXPECT_EQ(BonusLabel(screen)->point->text, "+25");
}

TEST_F(RoundScreenTest, TitleTagsAndNamesFollowTheSeats) {
  State().roundNumber = 3;
  State().betPoint = 150;
  // Player 2 declares with 0 deadwood, which earns the gin tag rather than the knock tag. Its name
  // comes from roboDetails[1], one below the player index.
  Seat({4, 11, 0}, 2);
  Gin_RoundUI& screen = OpenAndScore();
  EXPECT_EQ(screen.titleTxt->text, "Round :3");
  EXPECT_EQ(screen.totalPointLbl->text, "Point\n(150)");
  EXPECT_TRUE(table_.inputEnabled);
  const auto& rows = screen.tmpList;
  EXPECT_EQ(rows[0]->playerName->text, "You");
  EXPECT_TRUE(rows[0]->isLocalUser);
  EXPECT_EQ(rows[2]->playerName->text, State().roboDetails[1]->_detail->username);
  EXPECT_TRUE(rows[0]->youTag->activeSelf());
  EXPECT_FALSE(rows[2]->youTag->activeSelf());
  EXPECT_TRUE(rows[2]->ginTag->activeSelf());
  EXPECT_FALSE(rows[2]->knockTag->activeSelf());
  EXPECT_FALSE(rows[1]->ginTag->activeSelf() || rows[1]->knockTag->activeSelf());
}

// Cell words: "_" a spacer, "K-9+" a card with its badge, "K-9" a meld card.
std::string RowWords(const Gin_RoundCell& row) {
  std::string words;
  for (const Gin_RoundCardCell* cell : row._Cards) {
    std::string word = "_";
    // A cell without a card is a spacer, so the card must be tested before its name is read.
    if (cell->_card) word = cell->_card->card_name + (cell->badgeShown() ? "+" : "");
    words += (words.empty() ? "" : " ") + word;
  }
  return words;
}

TEST_F(RoundScreenTest, RowsLayMeldsThenTwoSpacersThenBadgedDeadwood) {
  // Set before Seat, which fills in a default hand only when this one is empty. The unmatched
  // cards are worth 4 + 10 = 14, matching the deadwood given to the user below.
  table_.userCards = MarkedHand("F-12 L-2:0 K-7:1 L-1:0 C-7:1 L-3:0 C-4 F-7:1");
  Seat({14, 10}, 0);
  Gin_RoundUI& screen = OpenAndScore();
  const Gin_RoundCell& user = *screen.tmpList[0];
  EXPECT_EQ(RowWords(user), "K-7 C-7 F-7 L-1 L-2 L-3 _ _ C-4+ F-12+");
  EXPECT_TRUE(user.addDummy);
  EXPECT_EQ(user.playerDeadwood->text, "14");
  EXPECT_EQ(user._deadwoodRef->localScale().x, 1.f);
}

// With every card melded there are no spacers or badges, and the deadwood box stays at its rest
// scale instead of growing to 1.
TEST_F(RoundScreenTest, HandWithoutDeadwoodKeepsItsBoxSmallAndItsFigureUnwritten) {
  table_.userCards = MarkedHand("L-1:0 L-2:0 L-3:0 K-9:1 C-9:1 F-9:1");
  Seat({0, 10}, 0);
  Gin_RoundUI& screen = OpenAndScore();
  const Gin_RoundCell& user = *screen.tmpList[0];
  EXPECT_EQ(RowWords(user), "K-9 C-9 F-9 L-1 L-2 L-3");
  EXPECT_EQ(user._deadwoodRef->localScale().x, Gin_RoundCell::kDeadwoodBoxRestScale);
  EXPECT_EQ(user.playerDeadwood->text, "0");
  EXPECT_FALSE(user.first);
}

// resultCount counts the rows that have finished, and scoring waits for both. The two steps
// bracket that moment between 1.6 and 1.8 s, so a change to the row animation's length shows up
// here.
TEST_F(RoundScreenTest, ScoresOnceEveryRowFinishedAboutOnePointSevenSecondsIn) {
  Seat({8, 12}, 0);
  Gin_RoundUI& screen = Open();
  StepFor(1.6f);
  EXPECT_EQ(screen._targetCell, nullptr);
  EXPECT_LT(table_.resultCount, 2);
  StepFor(0.2f);
  EXPECT_EQ(table_.resultCount, 2);
  EXPECT_NE(screen._targetCell, nullptr);
}

TEST_F(RoundScreenTest, NextRoundOnlyOnItsCommandAndOnlyOnce) {
  Seat({8, 12}, 0);
  Gin_RoundUI& screen = OpenAndScore();
  ASSERT_TRUE(StepUntil([&] { return screen.nextRoundObj->activeSelf(); }, 4));
  EXPECT_FALSE(screen.resultObj->activeSelf());

  // "continue" belongs to the end of a match; while the next round is on offer it must neither
  // start a round nor hide the button.
  screen.OnResultBtnClick("continue");
  StepFor(1);
  EXPECT_EQ(table_.roundsStarted, 0);
  EXPECT_TRUE(screen.nextRoundObj->activeSelf());

  // The screen is destroyed after its fade, so its id is kept to look the node up without touching
  // the dead reference.
  const uint64_t id = screen.node().id();
  screen.OnResultBtnClick("nextround");
  // A second press during the fade must not start a second round.
  screen.OnResultBtnClick("nextround");
  StepFor(0.3f);
  EXPECT_EQ(table_.roundsStarted, 0);  // still fading out
  StepFor(0.3f);
  EXPECT_EQ(table_.roundsStarted, 1);
  EXPECT_EQ(qm::Node::FindById(id), nullptr);
}

// 20 + (12 - 8) = 24, one short of the target of 25.
TEST_F(RoundScreenTest, WinnerBelowTargetWaitsForTheNextRound) {
  State().betPoint = 25;
  Seat({8, 12}, 0, {20, 0});  // the user reaches 24
  Gin_RoundUI& screen = OpenAndScore();
  StepFor(1.2f + 2.2f);
  EXPECT_TRUE(screen.nextRoundObj->activeSelf());
  EXPECT_FALSE(screen.resultObj->activeSelf());
}

// The target counts as reached when the total equals it: 24 against 24 ends the match, and no
// further round starts.
TEST_F(RoundScreenTest, WinnerReachingTheTargetEndsTheMatch) {
  State().betPoint = 24;
  Seat({8, 12}, 0, {20, 0});  // the user reaches exactly 24
  Gin_RoundUI& screen = OpenAndScore();
  ASSERT_TRUE(StepUntil([&] { return screen.resultObj->activeSelf(); }, 4));
  EXPECT_FALSE(screen.nextRoundObj->activeSelf());
  // The result notice goes away by itself, with no press, within 2.6 s.
  EXPECT_TRUE(StepUntil([&] { return !screen.resultObj->activeSelf(); }, 2.6f));
  EXPECT_EQ(table_.roundsStarted, 0);
}

}  // namespace
}  // namespace roundtest
