#pragma once

// The JSON forms of the stored records: fields by name in declared order.

#include <optional>
#include <string>

#include "core/robots/RobotRecords.h"
#include "core/state/PlayerDetail.h"
#include "core/state/QuestRecords.h"
#include "platform/JsonRecord.h"

QM_JSON_RECORD(PlayerDetail, UserName, userChip, profileUrl, straightPlay, ginPlay, oklahamaPlay,
               hazariPlay, straightWin, ginWin, oklahamaWin, hazariWin, straightLoss, ginLoss,
               oklahamaLoss, hazariLoss)
QM_JSON_RECORD(QuestVo, id, Name, questType, Bonus, TargetValue, AchievedValue, tableType,
               isCompleted)
QM_JSON_RECORD(QuestData, DailyQuest, MilestoneQuest)
QM_JSON_RECORD(RobotDetail, userId, username, chip)
QM_JSON_RECORD(ROBODetail, RoboPlayerDetails)

std::string RosterToJson(const ROBODetail& roster);
// Nothing when the text is not a roster object, or its robot list is not a list. Entries that are
// not robot objects, or whose chips are out of range, are left out; names are fitted.
std::optional<ROBODetail> RosterFromJson(const std::string& text);
// Keeps the profile's values within their bounds: the name fitted; chips out of range and
// negative counters take their defaults.
void FitProfile(PlayerDetail& profile);
