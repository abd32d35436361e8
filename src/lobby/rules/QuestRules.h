#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/state/QuestRecords.h"

namespace qm {

using QuestList = std::vector<QuestVo>;

// The eight daily quests and eight milestones a new player starts with.
QuestData MakeQuests();

// Adds value to the first quest of the list with both the type and the table type; a claimed
// quest keeps counting and there is no ceiling. False when no quest matches.
bool AdvanceFirstMatch(QuestList& quests, QuestType type, int64_t value, GameMode tableType);

// A claimed quest comes back unclaimed with target and bonus 25 % higher (whole-number
// arithmetic) and no progress; an unclaimed one is left alone. True when it was re-armed.
bool RearmClaimedQuest(QuestVo& quest);

// A new day: no progress and nothing claimed; targets and bonuses stay.
void ResetProgress(QuestList& quests);

// Daily quests ready to claim: reached or passed their target.
int CountReady(const QuestList& quests);
// Milestones ready to claim: exactly at their target (the milestone list clamps on showing).
int CountAtTarget(const QuestList& quests);

// After an app update: daily quests take the new targets and bonuses by id, keeping progress
// and claims; milestones already held stay as they are; unknown ids are appended.
void MergeNewDefinitions(QuestList& daily, QuestList& milestones, const QuestData& fresh);

// The title a quest shows: its stored name with the name's first number replaced by the current
// target, so that a re-armed quest reads as it counts ("Won Any 5 Games" at 6: "Won Any 6
// Games"). A name without a number stays as it is.
std::string TitleWithTarget(const std::string& name, int64_t target);

// What a quest row shows. Building it clamps the quest's progress to its target.
struct QuestRowView {
  std::string name;
  std::string progressText;  // "12 / 20"
  std::string bonusText;
  float fill = 0;  // whole percent, as a fraction
  bool claimShown = false;
  bool claimPressable = false;
  bool bonusShown = false;
};
QuestRowView MakeRowView(QuestVo& quest);

}  // namespace qm
