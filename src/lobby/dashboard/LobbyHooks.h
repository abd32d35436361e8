#pragma once

#include <functional>
#include <string>

namespace qm {
class Node;
}

// What the dashboard asks of features that arrive later (quests, the daily check, Play Games).
// Each plugs itself in at start-up; while a hook is unset the dashboard behaves as if the
// feature were absent: no badges, no new day, not signed in.
struct LobbyHooks {
  // The quest manager's counts of quests ready to claim: daily, then milestones.
  static std::function<int()> questCount;
  static std::function<int()> achievementCount;
  static std::function<void()> resetDailyQuest;
  // Opens the quest popup under the dashboard on the daily list or the milestones.
  static std::function<void(qm::Node& dashboard, bool isAchievement)> openQuests;
  // The daily launch check: true once per new calendar day.
  static std::function<bool()> isNewDay;
  // Play Games: signed in, the leaderboard, the chip report and the cloud save.
  static std::function<bool()> playGamesSignedIn;
  static std::function<void()> showLeaderboard;
  static std::function<void(const std::string& chips)> reportChips;
  static std::function<void()> writeCloudSave;

  static bool HasQuestManager() { return questCount && achievementCount; }
};
