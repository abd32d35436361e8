#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"
#include "lobby/rules/DailyRules.h"

// The daily offer's stored moment ("LaunchDate") is written as ISO 8601 local time,
// "2027-01-02T00:01:00". Older stores hold the month/day/year form with a 12-hour clock,
// "01/02/2027 12:01:00 AM"; both are read, and any ISO 8601 date or date and time.
std::string FormatLaunchDate(const qm::LocalDateTime& when);
std::optional<qm::LocalDateTime> ParseLaunchDate(std::string_view text);

inline qm::CivilDate DateOf(const qm::LocalDateTime& when) {
  return {when.year, when.month, when.day};
}
