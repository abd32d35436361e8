#pragma once

#include <cstdint>
#include <functional>

#include "core/state/GameEnums.h"
#include "core/state/QuestRecords.h"

// What the Gin table asks of services that sit above it (quests, ads). Start-up wires them; an
// unset hook does nothing, so a table runs alone in tests.
struct GinTableHooks {
  // Quest progress: UpdateQuest(type, value, tableType) of the quest manager.
  static std::function<void(QuestType, int64_t, GameMode)> updateQuest;
  // The banner placement call at the top of the screen.
  static std::function<void()> showBanner;

  static void UpdateQuest(QuestType type, int64_t value, GameMode mode) {
    if (updateQuest) updateQuest(type, value, mode);
  }
  static void ShowBanner() {
    if (showBanner) showBanner();
  }
};
