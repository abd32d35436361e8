#include "core/state/StoredRecords.h"

std::string RosterToJson(const ROBODetail& roster) {
  nlohmann::ordered_json robots = nlohmann::ordered_json::array();
  for (const auto& robot : roster.RoboPlayerDetails) robots.push_back(*robot);
  nlohmann::ordered_json out;
  out["RoboPlayerDetails"] = std::move(robots);
  return out.dump();
}

std::optional<ROBODetail> RosterFromJson(const std::string& text) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  ROBODetail roster;
  auto list = json.find("RoboPlayerDetails");
  if (list == json.end()) return roster;
  if (!list->is_array()) return std::nullopt;
  for (const auto& entry : *list) {
    auto robot = std::make_shared<RobotDetail>();
    from_json(entry, *robot);
    roster.RoboPlayerDetails.push_back(std::move(robot));
  }
  return roster;
}
