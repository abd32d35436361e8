#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "core/state/QuestRecords.h"

namespace qm {

// Quests as the driver shows them: every field by its stored name.
nlohmann::json QuestListJson(const std::vector<QuestVo>& quests);

// Registers the quest, daily-check and wheel rules with the automation driver's "call" op.
void RegisterProgressionCalls();

}  // namespace qm
