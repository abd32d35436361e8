#include "core/robots/Roster.h"

#include <charconv>

#include <nlohmann/json.hpp>

#include "core/cards/Deck.h"
#include "engine/core/Random.h"
#include "platform/Log.h"

namespace roster {

namespace {

std::string TrimQuotes(std::string text) {
  while (!text.empty() && text.front() == '"') text.erase(text.begin());
  while (!text.empty() && text.back() == '"') text.pop_back();
  return text;
}

std::string AsText(const nlohmann::json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

std::optional<int64_t> AsInt64(const nlohmann::json& value) {
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number()) return static_cast<int64_t>(value.get<double>());
  if (!value.is_string()) return std::nullopt;
  std::string text = TrimQuotes(value.get<std::string>());
  int64_t parsed = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return parsed;
}

}  // namespace

std::optional<ROBODetail> ParseAsset(const std::string& text) {
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_array()) return std::nullopt;
  ROBODetail roster;
  for (const auto& entry : json) {
    auto id = entry.is_object() && entry.contains("id") ? AsInt64(entry["id"]) : std::nullopt;
    auto chip = entry.is_object() && entry.contains("chip") ? AsInt64(entry["chip"]) : std::nullopt;
    if (!id || !chip || !entry.contains("un")) {
      qm::Log::Warn("Robot roster entry skipped: " + entry.dump());
      continue;
    }
    auto robot = std::make_shared<RobotDetail>();
    robot->userId = static_cast<int32_t>(*id);
    robot->username = TrimQuotes(AsText(entry["un"]));
    robot->chip = *chip;
    roster.RoboPlayerDetails.push_back(std::move(robot));
  }
  return roster;
}

int CountQualifying(const ROBODetail& roster, int64_t boot) {
  int count = 0;
  for (const auto& robot : roster.RoboPlayerDetails) count += Qualifies(*robot, boot) ? 1 : 0;
  return count;
}

void Shuffle(ROBODetail& roster) {
  ShuffleArray(roster.RoboPlayerDetails);
}

RobotPtr FirstFree(const ROBODetail& roster, int64_t boot, const std::vector<SeatPtr>& seated) {
  for (const auto& robot : roster.RoboPlayerDetails) {
    if (!Qualifies(*robot, boot)) continue;
    bool taken = false;
    for (const auto& seat : seated) taken = taken || seat->_detail->userId == robot->userId;
    if (!taken) return robot;
  }
  return nullptr;
}

int AvatarNumber(int32_t userId, int avatarCount) {
  if (avatarCount < userId) return qm::Random::Range(1, avatarCount);
  return userId;
}

}  // namespace roster
