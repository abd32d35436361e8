/*
 * Builds the quest lists and applies the rules that change them: progress, re-arming after a
 * claim, the daily reset and the merge of new definitions. A quest is ready when its progress
 * reaches the target while isCompleted is still false; isCompleted marks it as claimed.
 * MakeRowView turns a record into what a row shows, and it also writes to the record by clamping
 * its progress.
 */
#include "lobby/rules/QuestRules.h"

#include <algorithm>
#include <limits>

#include "core/util/Formatting.h"

namespace qm {
namespace {

constexpr int64_t kGrowthPercent = 25;

// value grown by kGrowthPercent in whole numbers, staying at the end of int64_t once past it
// (an edited store can hold any amount). Split so that the product cannot overflow.
int64_t Grown(int64_t value) {
  // Whole hundreds and the remainder are grown apart: 1050 gives 10 * 25 + 50 * 25 / 100 = 262, so
  // 1312. Values from 0 to 3 have a growth of 0 and stay as they are.
  const int64_t growth = value / 100 * kGrowthPercent + value % 100 * kGrowthPercent / 100;
  int64_t grown = 0;
  if (__builtin_add_overflow(value, growth, &grown))
    return value > 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
  return grown;
}

QuestVo Quest(int32_t id, const char* name, QuestType type, int64_t target, int64_t bonus,
              GameMode table) {
  QuestVo quest;
  quest.id = id;
  quest.Name = name;
  quest.questType = type;
  quest.TargetValue = target;
  quest.Bonus = bonus;
  quest.tableType = table;
  return quest;
}

}  // namespace

QuestData MakeQuests() {
  using enum QuestType;
  using GameMode::ginrummy, GameMode::hazari, GameMode::oklahoma, GameMode::straight;
  QuestData quests;
  // Ids are unique within a list but are used again in the milestones, so a quest can only be
  // looked up by id in a known list.
  quests.DailyQuest = {
      Quest(7, "Play 20 Hazari Games", PlayGame, 20, 1000, hazari),
      Quest(0, "Play 20 Gin Rummy Games", PlayGame, 20, 1000, ginrummy),
      Quest(1, "Play 20 Straight Gin Mode", PlayGame, 20, 1000, straight),
      Quest(2, "Play 20 Oklahoma Gin Mode", PlayGame, 20, 1000, oklahoma),
      Quest(3, "Won Any 5 Games", WonGame, 5, 500, ginrummy),
      Quest(4, "Watch Video Ads 5 Times", WatchVideo, 5, 1000, ginrummy),
      Quest(5, "Bet Coins", PlayGameChips, 50000, 2000, ginrummy),
      Quest(6, "Won Coins", WonGameChips, 20000, 1500, ginrummy),
  };
  quests.MilestoneQuest = {
      Quest(7, "Play 40 Hazari Games", PlayGame, 40, 4000, hazari),
      Quest(0, "Play 40 Gin Rummy Games", PlayGame, 40, 4000, ginrummy),
      Quest(1, "Play 40 Straight Gin Mode", PlayGame, 40, 4000, straight),
      Quest(2, "Play 40 Oklahoma Gin Mode", PlayGame, 30, 3000, oklahoma),
      Quest(3, "Won Any 40 Games", WonGame, 10, 3000, ginrummy),
      Quest(4, "Watch Video Ads For 10 Times", WatchVideo, 10, 2500, ginrummy),
      Quest(5, "Bet Coins", PlayGameChips, 100000, 3000, ginrummy),
      Quest(6, "Won Coins", WonGameChips, 60000, 5000, ginrummy),
  };
  return quests;
}

// The win, video and chip quests built by MakeQuests all carry ginrummy, so a caller must pass
// ginrummy to reach them, whatever table was played.
bool AdvanceFirstMatch(QuestList& quests, QuestType type, int64_t value, GameMode tableType) {
  auto it = std::find_if(quests.begin(), quests.end(), [&](const QuestVo& quest) {
    return quest.questType == type && quest.tableType == tableType;
  });
  if (it == quests.end()) return false;
  it->AchievedValue += value;
  return true;
}

// A claimed quest at target 20 and bonus 1000 comes back at 25 and 1250. Clearing isCompleted
// makes a second call do nothing, so the growth is applied once per claim.
bool RearmClaimedQuest(QuestVo& quest) {
  if (!quest.isCompleted) return false;
  quest.isCompleted = false;
  quest.Bonus = Grown(quest.Bonus);
  quest.TargetValue = Grown(quest.TargetValue);
  quest.AchievedValue = 0;
  return true;
}

void ResetProgress(QuestList& quests) {
  for (QuestVo& quest : quests) {
    quest.AchievedValue = 0;
    quest.isCompleted = false;
  }
}

int CountReady(const QuestList& quests) {
  return static_cast<int>(std::count_if(quests.begin(), quests.end(), [](const QuestVo& q) {
    return !q.isCompleted && q.AchievedValue >= q.TargetValue;
  }));
}

int CountAtTarget(const QuestList& quests) {
  return static_cast<int>(std::count_if(quests.begin(), quests.end(), [](const QuestVo& q) {
    // Progress of 12 against a target of 10 is not counted until MakeRowView has brought it down
    // to 10.
    return !q.isCompleted && q.AchievedValue == q.TargetValue;
  }));
}

void MergeNewDefinitions(QuestList& daily, QuestList& milestones, const QuestData& fresh) {
  auto byId = [](QuestList& list, int32_t id) {
    return std::find_if(list.begin(), list.end(), [id](const QuestVo& q) { return q.id == id; });
  };
  for (const QuestVo& quest : fresh.DailyQuest) {
    // Only the two numbers are taken over. A held name still shows the new target, since
    // TitleWithTarget writes it in, and a held quest that fresh does not list is kept.
    if (auto held = byId(daily, quest.id); held != daily.end()) {
      held->Bonus = quest.Bonus;
      held->TargetValue = quest.TargetValue;
    } else {
      daily.push_back(quest);
    }
  }
  for (const QuestVo& quest : fresh.MilestoneQuest) {
    if (byId(milestones, quest.id) == milestones.end()) milestones.push_back(quest);
  }
}

std::string TitleWithTarget(const std::string& name, int64_t target) {
  const size_t start = name.find_first_of("0123456789");
  if (start == std::string::npos) return name;
  // The comma counts as part of the number, so a grouped figure such as "50,000" is replaced
  // whole.
  const size_t end = name.find_first_not_of("0123456789,", start);
  const size_t length = (end == std::string::npos ? name.size() : end) - start;
  return name.substr(0, start) + FormatNumber(target) + name.substr(start + length);
}

QuestRowView MakeRowView(QuestVo& quest) {
  // The clamp must precede the texts and the fill below, which would otherwise show progress
  // beyond the target.
  if (quest.AchievedValue > quest.TargetValue) quest.AchievedValue = quest.TargetValue;
  QuestRowView row;
  row.name = TitleWithTarget(quest.Name, quest.TargetValue);
  row.progressText = FormatNumber(quest.AchievedValue) + " / " + FormatNumber(quest.TargetValue);
  row.bonusText = FormatNumber(quest.Bonus);
  if (quest.TargetValue != 0) {
    // The integer division rounds down to a whole percent: 1 of 3 gives 33 and a fill of 0.33, so
    // rounding never fills the bar before the target is reached. A target of 0 skips this and
    // leaves the fill at 0.
    row.fill = static_cast<float>(quest.AchievedValue * 100 / quest.TargetValue) / 100.f;
  }
  // A claimed quest keeps its button in view but not pressable, and its bonus hidden. An unclaimed
  // one shows either the bonus or a pressable button, never both.
  if (quest.isCompleted) {
    row.claimShown = true;
  } else {
    const bool reached = quest.AchievedValue >= quest.TargetValue;
    row.claimShown = reached;
    row.claimPressable = reached;
    row.bonusShown = !reached;
  }
  return row;
}

}  // namespace qm
