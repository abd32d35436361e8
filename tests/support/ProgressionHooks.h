#pragma once

#include "gin/table/GinTableHooks.h"
#include "hazari/table/HazariTableHooks.h"
#include "lobby/dashboard/LobbyHooks.h"
#include "shared/Alert_UI.h"

namespace testsupport {

// The hooks the quest manager and the lobby plug in, unplugged, so that the next test in the
// process starts without them.
inline void UnplugProgressionHooks() {
  LobbyHooks::questCount = nullptr;
  LobbyHooks::achievementCount = nullptr;
  LobbyHooks::resetDailyQuest = nullptr;
  LobbyHooks::openQuests = nullptr;
  LobbyHooks::isNewDay = nullptr;
  GinTableHooks::updateQuest = nullptr;
  HazariTableHooks::updateQuest = nullptr;
  Alert_UI::onVideoWatchedQuest = nullptr;
  Alert_UI::unlockFreeSpin = nullptr;
}

}  // namespace testsupport
