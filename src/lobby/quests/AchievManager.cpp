/*
 * Keeps the daily and milestone lists stored in GS and applies the functions of QuestRules to
 * them. It holds no quest data itself: without GS the counts are 0 and updates do nothing. OnStart
 * repairs missing lists first and merges new definitions second, so the merge works on filled
 * lists.
 */
#include "lobby/quests/AchievManager.h"

#include <cstdlib>

#include "core/state/GS.h"
#include "engine/scene/Node.h"
#include "lobby/rules/QuestRules.h"
#include "platform/Log.h"

AchievManager* AchievManager::Inst = nullptr;

AchievManager::~AchievManager() {
  if (Inst == this) Inst = nullptr;
}

void AchievManager::OnCreated() {
  Inst = this;
  // Keeps the node through scene changes, so progress can be reported from the tables as well as
  // the lobby.
  node().DontDestroyOnLoad();
}

void AchievManager::OnStart() {
  if (!GS::Inst) return;
  GS& gs = *GS::Inst;
  // Earlier builds stored two empty lists and cleared the first-run flag, and a damaged record
  // reads as empty lists: a list without quests gets its definitions.
  if (gs.isFirstInQuest || gs.DailyQuests.empty() || gs.mileStoneQuests.empty()) {
    QuestData quests = MakeQuests();
    // The lists are judged separately: with empty daily quests and stored milestones, the daily
    // list alone is replaced and milestone progress survives. A first run replaces both.
    if (gs.isFirstInQuest || gs.DailyQuests.empty()) gs.DailyQuests = std::move(quests.DailyQuest);
    if (gs.isFirstInQuest || gs.mileStoneQuests.empty())
      gs.mileStoneQuests = std::move(quests.MilestoneQuest);
    gs.isFirstInQuest = false;
    qm::Log::Info("Quests made for a player without stored quests");
  }
  // The version text is compared as a number: a stored 1.2 against "1.3" leads to a merge, equal
  // values do not.
  if (gs.version < std::strtof(GS::kAppVersion, nullptr)) {
    AddOrUpdateQuestAfterUpdateApp(MakeQuests());
  }
}

QuestData AchievManager::MakeQuests() {
  return qm::MakeQuests();
}

// The same event is offered to both lists, so one game can advance a daily quest and a milestone
// together.
void AchievManager::UpdateQuest(QuestType questType, int64_t value, GameMode tableType) {
  if (!GS::Inst) return;
  qm::AdvanceFirstMatch(GS::Inst->DailyQuests, questType, value, tableType);
  qm::AdvanceFirstMatch(GS::Inst->mileStoneQuests, questType, value, tableType);
}

void AchievManager::UpdateCompletedQuest(QuestVo& vo) {
  qm::RearmClaimedQuest(vo);
}

void AchievManager::ResetDailyQuest() {
  if (GS::Inst) qm::ResetProgress(GS::Inst->DailyQuests);
}

// The two counts use different rules, CountReady here and CountAtTarget for milestones.
int AchievManager::GetQuestCount() const {
  return GS::Inst ? qm::CountReady(GS::Inst->DailyQuests) : 0;
}

int AchievManager::GetAchievementCount() const {
  return GS::Inst ? qm::CountAtTarget(GS::Inst->mileStoneQuests) : 0;
}

void AchievManager::AddOrUpdateQuestAfterUpdateApp(const QuestData& fresh) {
  if (GS::Inst) qm::MergeNewDefinitions(GS::Inst->DailyQuests, GS::Inst->mileStoneQuests, fresh);
}
