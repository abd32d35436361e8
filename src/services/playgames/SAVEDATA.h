#pragma once

#include "core/state/PlayerDetail.h"
#include "core/state/QuestRecords.h"

// The cloud record: the user's profile and the quest lists, in declared order.
struct SAVEDATA {
  PlayerDetail myInfo;
  QuestData data;
};
