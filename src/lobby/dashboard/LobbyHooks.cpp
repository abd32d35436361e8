/*
 * Defines the hooks, which all start empty. Calling an empty std::function throws
 * std::bad_function_call, so each must be tested before use.
 */
#include "lobby/dashboard/LobbyHooks.h"

std::function<int()> LobbyHooks::questCount;
std::function<int()> LobbyHooks::achievementCount;
std::function<void()> LobbyHooks::resetDailyQuest;
std::function<void(qm::Node&, bool)> LobbyHooks::openQuests;
std::function<bool()> LobbyHooks::isNewDay;
std::function<bool()> LobbyHooks::playGamesSignedIn;
std::function<void()> LobbyHooks::showLeaderboard;
std::function<void(const std::string&)> LobbyHooks::reportChips;
std::function<void()> LobbyHooks::writeCloudSave;
