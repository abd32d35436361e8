/*
 * Holds the storage of the two hooks, both empty until something assigns them.
 */
#include "gin/table/GinTableHooks.h"

std::function<void(QuestType, int64_t, GameMode)> GinTableHooks::updateQuest;
std::function<void()> GinTableHooks::showBanner;
