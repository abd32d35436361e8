/*
 * Exercises the life of a quest: the built-in definitions are made, progress is added, a row is
 * shown, a claimed quest is rearmed with a higher target, and stored quests are merged with newer
 * definitions. The functions work on plain quest values and lists, most of them changing the
 * caller's copy in place, so each test makes its own lists. Building a row view also writes to the
 * quest, which affects what is counted afterwards.
 */
#include "lobby/rules/QuestRules.h"

#include <gtest/gtest.h>

#include <limits>
#include <utility>

namespace qm {
namespace {

// Looks a quest up by id, because its place in the list differs from its id. The result refers
// into the list, which must outlive it; an unknown id throws and fails the test.
const QuestVo& ById(const QuestList& list, int32_t id) {
  for (const auto& q : list)
    if (q.id == id) return q;
  throw std::out_of_range("no quest");
}

TEST(QuestRules, MakesTheEightDailyQuestsAndEightMilestones) {
  const QuestData quests = MakeQuests();
  ASSERT_EQ(quests.DailyQuest.size(), 8u);
  ASSERT_EQ(quests.MilestoneQuest.size(), 8u);
  // Id 7 comes first, so from index 1 on the quest at index i has id i - 1. Later tests rely on
  // this: index 6 is id 5, "Bet Coins".
  const int32_t order[] = {7, 0, 1, 2, 3, 4, 5, 6};
  for (size_t i = 0; i < 8; ++i) {
    EXPECT_EQ(quests.DailyQuest[i].id, order[i]);
    EXPECT_EQ(quests.MilestoneQuest[i].id, order[i]);
  }
  for (const auto& q : quests.DailyQuest) {
    EXPECT_EQ(q.AchievedValue, 0);
    EXPECT_FALSE(q.isCompleted);
  }
  const QuestVo& bet = ById(quests.DailyQuest, 5);
  EXPECT_EQ(bet.Name, "Bet Coins");
  EXPECT_EQ(bet.questType, QuestType::PlayGameChips);
  EXPECT_EQ(bet.TargetValue, 50000);
  EXPECT_EQ(bet.Bonus, 2000);
  EXPECT_EQ(ById(quests.DailyQuest, 7).tableType, GameMode::hazari);
  // The number in a stored name is not the target: this one says 40 while the target is 30. The
  // title shown to the player takes its number from the target.
  const QuestVo& oklahoma = ById(quests.MilestoneQuest, 2);
  EXPECT_EQ(oklahoma.Name, "Play 40 Oklahoma Gin Mode");
  EXPECT_EQ(oklahoma.TargetValue, 30);
  EXPECT_EQ(oklahoma.Bonus, 3000);
  EXPECT_EQ(ById(quests.MilestoneQuest, 3).TargetValue, 10);
  EXPECT_EQ(ById(quests.MilestoneQuest, 4).Name, "Watch Video Ads For 10 Times");
}

TEST(QuestRules, ProgressGoesToTheFirstQuestOfThatTypeAndTable) {
  QuestList daily = MakeQuests().DailyQuest;
  EXPECT_TRUE(AdvanceFirstMatch(daily, QuestType::PlayGame, 1, GameMode::oklahoma));
  EXPECT_EQ(ById(daily, 2).AchievedValue, 1);
  // Wins count only under the table type the quest carries.
  EXPECT_FALSE(AdvanceFirstMatch(daily, QuestType::WonGame, 1, GameMode::hazari));
  EXPECT_EQ(ById(daily, 3).AchievedValue, 0);
  // A claimed quest keeps counting, without a ceiling.
  daily[6].isCompleted = true;
  // Index 6 above and id 5 below are the same quest. Its target is 50,000, so 70,000 shows that
  // adding progress does not clamp; that happens when the row view is made.
  AdvanceFirstMatch(daily, QuestType::PlayGameChips, 70000, GameMode::ginrummy);
  EXPECT_EQ(ById(daily, 5).AchievedValue, 70000);
}

TEST(QuestRules, RearmsOnlyAClaimedQuestTwentyFivePercentHigher) {
  // The values after the type are bonus 500, target 5 and progress 7. Rearming grows bonus and
  // target, and drops the progress with its surplus of 2 instead of carrying it over.
  QuestVo quest{3, "Won Any 5 Games", QuestType::WonGame, 500, 5, 7, GameMode::ginrummy, true};
  EXPECT_TRUE(RearmClaimedQuest(quest));
  EXPECT_EQ(quest.TargetValue, 6);  // 5 + 5 * 25 / 100 in whole numbers
  EXPECT_EQ(quest.Bonus, 625);
  EXPECT_EQ(quest.AchievedValue, 0);
  EXPECT_FALSE(quest.isCompleted);
  // This copy is taken after the rearm, so it is unclaimed, and a second call must refuse it and
  // leave its progress of 4 alone.
  QuestVo open = quest;
  open.AchievedValue = 4;
  EXPECT_FALSE(RearmClaimedQuest(open));
  EXPECT_EQ(open.TargetValue, 6);
  EXPECT_EQ(open.AchievedValue, 4);
  QuestVo twenty{0, "", QuestType::PlayGame, 1000, 20, 20, GameMode::ginrummy, true};
  RearmClaimedQuest(twenty);
  EXPECT_EQ(twenty.TargetValue, 25);
  EXPECT_EQ(twenty.Bonus, 1250);
}

// Stored targets and bonuses can be anything an edited store holds: the growth stays in range.
TEST(QuestRules, RearmedTargetsAndBonusesStopAtTheEndsOfSixtyFourBits) {
  constexpr int64_t kMax = std::numeric_limits<int64_t>::max();
  constexpr int64_t kMin = std::numeric_limits<int64_t>::min();
  // Growth is a quarter cut toward zero: 7 gains 1.75, cut to 1, and -5 moves by -1 to -6. For the
  // fourth row, a quarter of the stored value is 1844674407370955162, which takes the sum 3 past
  // the maximum, so it stops there. The lowest value likewise stays put instead of wrapping round.
  const std::pair<int64_t, int64_t> cases[] = {
      {7, 8},
      {-5, -6},
      {4'000'000'000'000'000'000, 5'000'000'000'000'000'000},  // 25 x the value is past 64 bits
      {kMax / 5 * 4 + 4, kMax},                                // 1.25 x is just past the end
      {kMax, kMax},
      {kMin, kMin},
  };
  for (const auto& [stored, grown] : cases) {
    // The same number is stored as bonus and as target, so each row checks the growth of both
    // fields.
    QuestVo quest{0, "", QuestType::PlayGame, stored, stored, 0, GameMode::ginrummy, true};
    RearmClaimedQuest(quest);
    EXPECT_EQ(quest.TargetValue, grown) << stored;
    EXPECT_EQ(quest.Bonus, grown) << stored;
  }
}

TEST(QuestRules, BadgesCountReadyDailyQuestsAndMilestonesExactlyAtTarget) {
  QuestList list = MakeQuests().MilestoneQuest;
  list[6].AchievedValue = 100500;  // overshot "Bet Coins"
  list[0].AchievedValue = 40;
  list[1].AchievedValue = 40;
  list[1].isCompleted = true;
  // The overshot quest counts as ready, while the claimed one at index 1 does not. The second
  // count wants progress equal to the target, so the overshot quest is missing from it until its
  // row view brings the progress down to the target.
  EXPECT_EQ(CountReady(list), 2);
  EXPECT_EQ(CountAtTarget(list), 1);
  MakeRowView(list[6]);  // showing the row clamps it
  EXPECT_EQ(CountAtTarget(list), 2);
  ResetProgress(list);
  EXPECT_EQ(CountReady(list), 0);
  EXPECT_FALSE(list[1].isCompleted);
  // Resetting clears progress and claims but leaves the target as it was.
  EXPECT_EQ(list[1].TargetValue, 40);
}

TEST(QuestRules, RowViewShowsProgressClaimAndBonus) {
  struct Case {
    int64_t achieved, target;
    bool claimed;
    const char* progress;
    float fill;
    bool claimShown, claimPressable, bonusShown;
  };
  // The fill is cut to whole hundredths: 12345 / 50000 is 0.2469 and gives 0.24. Once the target
  // is reached the claim button replaces the bonus, and after claiming it stays visible but cannot
  // be pressed. A target of 0 counts as reached at once, and its fill is 0 rather than the result
  // of dividing by zero.
  const Case cases[] = {
      {12345, 50000, false, "12,345 / 50,000", 0.24f, false, false, true},
      {50000, 50000, false, "50,000 / 50,000", 1.f, true, true, false},
      {60000, 50000, false, "50,000 / 50,000", 1.f, true, true, false},
      {50000, 50000, true, "50,000 / 50,000", 1.f, true, false, false},
      {0, 0, false, "0 / 0", 0.f, true, true, false},
  };
  for (const auto& c : cases) {
    QuestVo quest{5,        "Bet Coins", QuestType::PlayGameChips, 2000,
                  c.target, c.achieved,  GameMode::ginrummy,       c.claimed};
    const QuestRowView row = MakeRowView(quest);
    EXPECT_EQ(row.progressText, c.progress);
    EXPECT_FLOAT_EQ(row.fill, c.fill);
    EXPECT_EQ(row.claimShown, c.claimShown) << c.progress;
    EXPECT_EQ(row.claimPressable, c.claimPressable) << c.progress;
    EXPECT_EQ(row.bonusShown, c.bonusShown) << c.progress;
    EXPECT_EQ(row.bonusText, "2,000");
    EXPECT_LE(quest.AchievedValue, quest.TargetValue);
  }
}

TEST(QuestRules, MergeAfterAnUpdateRefreshesDailyTargetsAndAddsNewIds) {
  QuestList daily = MakeQuests().DailyQuest;
  QuestList milestones = MakeQuests().MilestoneQuest;
  daily[0].AchievedValue = 9;
  daily[0].isCompleted = true;
  milestones[0].AchievedValue = 3;
  milestones[0].TargetValue = 41;
  QuestData fresh = MakeQuests();
  fresh.DailyQuest[0].TargetValue = 30;
  fresh.DailyQuest[0].Bonus = 1200;
  fresh.MilestoneQuest[0].TargetValue = 99;
  QuestVo extra{9, "Play 5 Hi-Lo Games", QuestType::HiLoPlay, 300, 5, 0, GameMode::ginrummy, false};
  fresh.DailyQuest.push_back(extra);
  fresh.MilestoneQuest.push_back(extra);
  // Quests are matched by id. A known daily quest takes the new target and bonus but keeps its
  // progress and claim; a known milestone keeps its stored target, so 41 survives the new 99. Id 9
  // is unknown to both lists and is appended to each.
  MergeNewDefinitions(daily, milestones, fresh);
  ASSERT_EQ(daily.size(), 9u);
  ASSERT_EQ(milestones.size(), 9u);
  EXPECT_EQ(daily[0].TargetValue, 30);
  EXPECT_EQ(daily[0].Bonus, 1200);
  EXPECT_EQ(daily[0].AchievedValue, 9);
  EXPECT_TRUE(daily[0].isCompleted);
  EXPECT_EQ(milestones[0].TargetValue, 41);
  EXPECT_EQ(milestones[0].AchievedValue, 3);
  EXPECT_EQ(daily.back().id, 9);
}

TEST(QuestTitles, TheTitleNamesTheCurrentTarget) {
  struct Case {
    const char* name;
    int64_t target;
    const char* shown;
  };
  // Digits with their grouping commas are replaced as one number, so "1,000" becomes "1,250"
  // rather than having only its "1" changed. A name without digits stays as it is.
  const Case cases[] = {
      {"Play 40 Oklahoma Gin Mode", 30, "Play 30 Oklahoma Gin Mode"},
      {"Won Any 5 Games", 6, "Won Any 6 Games"},
      {"Watch Video Ads For 10 Times", 12, "Watch Video Ads For 12 Times"},
      {"Play 20 Hazari Games", 20, "Play 20 Hazari Games"},
      {"Play 1,000 Games", 1250, "Play 1,250 Games"},
      {"Bet Coins", 62500, "Bet Coins"},
      {"20", 25, "25"},
      {"", 5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TitleWithTarget(c.name, c.target), c.shown) << c.name;
  QuestVo quest = MakeQuests().MilestoneQuest[4];
  EXPECT_EQ(MakeRowView(quest).name, "Won Any 10 Games");
  EXPECT_EQ(quest.Name, "Won Any 40 Games");  // the stored name stays
  QuestVo daily = MakeQuests().DailyQuest[4];
  daily.AchievedValue = daily.TargetValue;
  daily.isCompleted = true;
  // The stored name still says 5 after the rearm; the title says 6 because the target grew from 5
  // to 6.
  ASSERT_TRUE(RearmClaimedQuest(daily));
  EXPECT_EQ(MakeRowView(daily).name, "Won Any 6 Games");
}

}  // namespace
}  // namespace qm
