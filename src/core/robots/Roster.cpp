/*
 * Reads the robot roster from JSON and picks robots for a table. ParseAsset keeps the entries
 * whose fields can be used and drops the others one by one. Shuffle sets the order that FirstFree
 * later walks, so it decides which qualifying robot is seated first. Robots are shared pointers,
 * so the one FirstFree returns is the roster's own record.
 */
#include "core/robots/Roster.h"

#include <charconv>
#include <limits>

#include <nlohmann/json.hpp>

#include "core/cards/Deck.h"
#include "core/state/StoredLimits.h"
#include "engine/core/Random.h"
#include "platform/Log.h"

namespace roster {

namespace {

// Removes every quote at either end, not just one pair; a text of quotes alone becomes empty.
std::string TrimQuotes(std::string text) {
  while (!text.empty() && text.front() == '"') text.erase(text.begin());
  while (!text.empty() && text.back() == '"') text.pop_back();
  return text;
}

// A value that is not a string becomes its JSON text, so a name given as 42 reads "42".
std::string AsText(const nlohmann::json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

// The value as a whole number within [low, high]; a fraction is cut toward zero.
std::optional<int64_t> AsInt64(const nlohmann::json& value, int64_t low, int64_t high) {
  std::optional<int64_t> number;
  if (value.is_number_unsigned()) {
    // Compared as unsigned, because a number beyond the int64_t range would turn negative if read
    // as signed first. This relies on high not being negative.
    if (value.get<uint64_t>() <= static_cast<uint64_t>(high)) number = value.get<int64_t>();
  } else if (value.is_number_integer()) {
    number = value.get<int64_t>();
  } else if (value.is_number()) {
    // Checked as a double first: casting one beyond the integer's range is undefined.
    double real = value.get<double>();
    // The range is tested before the cut: with low 0, 12.9 gives 12 but -0.5 is refused.
    if (real >= static_cast<double>(low) && real <= static_cast<double>(high))
      number = static_cast<int64_t>(real);
  } else if (value.is_string()) {
    std::string text = TrimQuotes(value.get<std::string>());
    int64_t parsed = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // The whole text must be the number: "12x", " 12", "+12" and "2.5" all give nothing, although
    // a bare JSON 2.5 is cut to 2.
    if (ec == std::errc() && end == text.data() + text.size()) number = parsed;
  }
  if (number && (*number < low || *number > high)) return std::nullopt;
  return number;
}

}  // namespace

std::optional<ROBODetail> ParseAsset(const std::string& text) {
  // The last argument turns parse exceptions off; broken text comes back as a discarded value
  // instead.
  auto json = nlohmann::json::parse(text, nullptr, false);
  if (json.is_discarded() || !json.is_array()) return std::nullopt;
  ROBODetail roster;
  for (const auto& entry : json) {
    auto field = [&](const char* name, int64_t low, int64_t high) -> std::optional<int64_t> {
      // The key is tested first because operator[] on a const object must not be given an absent
      // one.
      if (!entry.is_object() || !entry.contains(name)) return std::nullopt;
      return AsInt64(entry[name], low, high);
    };
    auto id = field("id", 0, std::numeric_limits<int32_t>::max());
    auto chip = field("chip", -limits::kMaxChips, limits::kMaxChips);
    // One unusable entry costs only itself. The roster can therefore come back empty, which
    // differs from the nullopt given for text that is not an array.
    if (!id || !chip || !entry.contains("un")) {
      qm::Log::Warn("Robot roster entry skipped: " + entry.dump().substr(0, 80));
      continue;
    }
    auto robot = std::make_shared<RobotDetail>();
    robot->userId = static_cast<int32_t>(*id);
    robot->username = limits::FitName(TrimQuotes(AsText(entry["un"])));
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

// Changes nothing, so the caller must add the robot to seated before asking again, or it gets the
// same one. With a boot of 100, a robot holding 500 chips is passed over and one holding 501
// qualifies.
RobotPtr FirstFree(const ROBODetail& roster, int64_t boot, const std::vector<SeatPtr>& seated) {
  for (const auto& robot : roster.RoboPlayerDetails) {
    if (!Qualifies(*robot, boot)) continue;
    bool taken = false;
    // Compares ids, not pointers, so two roster entries with the same id cannot both be seated.
    for (const auto& seat : seated) taken = taken || seat->_detail->userId == robot->userId;
    if (!taken) return robot;
  }
  return nullptr;
}

int AvatarNumber(int32_t userId, int avatarCount) {
  // With 20 avatars, id 20 keeps 20 while id 21 draws from 1 to 19. The draw is repeated on each
  // call, so a caller that wants a steady picture must keep the result.
  if (avatarCount < userId) return qm::Random::Range(1, avatarCount);
  return userId;
}

}  // namespace roster
