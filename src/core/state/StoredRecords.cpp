/*
 * Turns the robot roster to and from JSON text and repairs a loaded profile in place. Damage is
 * handled at the smallest scale that allows it: one bad robot entry or profile field is dropped or
 * replaced, while text with no usable structure yields no roster at all.
 */
#include "core/state/StoredRecords.h"

#include <nlohmann/json.hpp>

#include "core/state/StoredLimits.h"
#include "platform/Log.h"

std::string RosterToJson(const ROBODetail& roster) {
  return qm::ToJsonText(roster);
}

std::optional<ROBODetail> RosterFromJson(const std::string& text) {
  // With exceptions turned off, malformed text comes back as a discarded value, which the next
  // line tests.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  // A damaged list must rebuild the roster rather than read as an empty one.
  auto list = json.find("RoboPlayerDetails");
  if (list != json.end() && !list->is_array()) return std::nullopt;
  ROBODetail roster;
  if (list == json.end()) return roster;
  for (const auto& entry : *list) {
    RobotDetail robot;
    int64_t chips = 0;
    // The order matters: the entry must be an object before "chip" is looked up, and ReadInteger
    // fills `chips` before its range is tested. An entry that fails never reaches from_json.
    const bool chipInRange = entry.is_object() && entry.contains("chip") &&
                             qm::json_record::ReadInteger(entry["chip"], chips) &&
                             limits::IsChipAmount(chips);
    if (!chipInRange) {
      qm::Log::Warn("Stored robot entry left out: not a robot with chips in range");
      continue;
    }
    from_json(entry, robot);
    robot.username = limits::FitName(robot.username);
    roster.RoboPlayerDetails.push_back(std::make_shared<RobotDetail>(std::move(robot)));
  }
  return roster;
}

void FitProfile(PlayerDetail& profile) {
  const PlayerDetail defaults;
  profile.UserName = limits::FitName(profile.UserName);
  if (!limits::IsChipAmount(profile.userChip)) profile.userChip = defaults.userChip;
  for (auto counter : kPlayerCounters)
    if (profile.*counter < 0) profile.*counter = defaults.*counter;
}
