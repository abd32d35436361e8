#pragma once

#include <cstdint>

#include "core/state/GameEnums.h"
#include "core/state/QuestRecords.h"
#include "engine/scene/Component.h"

// The quest manager: defines the daily quests and milestones and keeps the lists held by GS up
// to date. It lives for the whole run beside the game state.
class AchievManager : public qm::Component {
 public:
  static AchievManager* Inst;

  ~AchievManager() override;
  void OnCreated() override;
  // Gives a player without stored quests the full set, and merges new definitions after an
  // app update.
  void OnStart() override;

  static QuestData MakeQuests();
  void UpdateQuest(QuestType questType, int64_t value, GameMode tableType);
  static void UpdateCompletedQuest(QuestVo& vo);
  void ResetDailyQuest();
  int GetQuestCount() const;
  int GetAchievementCount() const;
  void AddOrUpdateQuestAfterUpdateApp(const QuestData& fresh);
};
