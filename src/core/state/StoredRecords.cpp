#include "core/state/StoredRecords.h"

std::string RosterToJson(const ROBODetail& roster) {
  return qm::ToJsonText(roster);
}

std::optional<ROBODetail> RosterFromJson(const std::string& text) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  // A damaged list must rebuild the roster rather than read as an empty one.
  auto list = json.find("RoboPlayerDetails");
  if (list != json.end() && !list->is_array()) return std::nullopt;
  ROBODetail roster;
  from_json(json, roster);
  return roster;
}
