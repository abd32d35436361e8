#pragma once

#include <cstdint>
#include <optional>

namespace qm {

struct CivilDate {
  int year = 1, month = 1, day = 1;  // the earliest date by default
};

// Whole calendar days from one date to another (negative when `to` is earlier).
int64_t DaysBetween(const CivilDate& from, const CivilDate& to);

// The streak runs 1 to 5: kept on consecutive days, restarted after a gap or past 5.
inline constexpr int kStreakLimit = 6;

struct DailyCheck {
  bool newDay = false;
  int32_t collectCount = 1;
};
// lastOffer: the date of the stored "LaunchDate" (none when it does not read, which counts as
// the earliest date); storedCount: "collectcount".
DailyCheck CheckDaily(std::optional<CivilDate> lastOffer, int32_t storedCount,
                      const CivilDate& today);

}  // namespace qm
