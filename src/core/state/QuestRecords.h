/*
 * Plain records for quests and their progress, grouped into a daily and a milestone list.
 */
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/state/GameEnums.h"

enum class QuestType : int32_t {
  None = 0,
  PlayGame = 1,
  WonGame = 2,
  WatchVideo = 3,
  HiLoPlay = 4,
  GameMode = 5,
  PlayGameChips = 6,
  WonGameChips = 7,
  HiloWon = 8
};

struct QuestVo {
  int32_t id = 0;
  std::string Name;
  QuestType questType = QuestType::None;
  int64_t Bonus = 0;
  int64_t TargetValue = 0;
  int64_t AchievedValue = 0;
  GameMode tableType = GameMode::ginrummy;
  bool isCompleted = false;
};

/* GS::StageUserInfo fills this by position, daily list first; both fields share a type, so
   swapping them would still compile. */
struct QuestData {
  std::vector<QuestVo> DailyQuest;
  std::vector<QuestVo> MilestoneQuest;
};
