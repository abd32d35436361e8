#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Clock.h"

namespace qm {

// The daily offer's stored moment ("LaunchDate") is written as ISO 8601 local time,
// "2027-01-02T00:01:00". Older stores hold the month/day/year form with a 12-hour clock,
// "01/02/2027 12:01:00 AM"; both are read. The date alone matters to the daily check.
std::string FormatLaunchDate(const LocalDateTime& when);
std::optional<LocalDateTime> ParseLaunchDate(std::string_view text);

// Whole calendar days from one date to another (negative when `to` is earlier).
int64_t DaysBetween(const LocalDateTime& from, const LocalDateTime& to);

// The streak runs 1 to 5: kept on consecutive days, restarted after a gap or past 5.
inline constexpr int kStreakLimit = 6;

struct DailyCheck {
  bool newDay = false;
  int32_t collectCount = 1;
};
// storedDate: the stored "LaunchDate" text (an unreadable one counts as the earliest date);
// storedCount: "collectcount".
DailyCheck CheckDaily(std::string_view storedDate, int32_t storedCount, const LocalDateTime& today);

}  // namespace qm
