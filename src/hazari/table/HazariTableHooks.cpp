/*
 * Defines the storage behind the table's hooks, which stay empty until something assigns them.
 */
#include "hazari/table/HazariTableHooks.h"

std::function<void(QuestType, int64_t, GameMode)> HazariTableHooks::updateQuest;
std::function<void()> HazariTableHooks::showBanner;
std::function<void(bool, bool)> HazariTableHooks::bannerVisibility;
std::function<void(bool)> HazariTableHooks::interstitial;
