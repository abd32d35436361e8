/*
 * Turns dates into day numbers and judges from their difference whether a new day has begun and
 * whether the streak holds.
 */
#include "lobby/rules/DailyRules.h"

namespace qm {
namespace {

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // Years are counted from March, which puts the leap day last; January and February therefore
  // belong to the year before.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

int64_t DaysBetween(const CivilDate& from, const CivilDate& to) {
  return DaysFromCivil(to.year, to.month, to.day) - DaysFromCivil(from.year, from.month, from.day);
}

DailyCheck CheckDaily(std::optional<CivilDate> lastOffer, int32_t storedCount,
                      const CivilDate& today) {
  const int64_t days = DaysBetween(lastOffer.value_or(CivilDate{}), today);
  DailyCheck check;
  // The stored count is kept or reset here, not raised: 5 after one day stays 5, while 6, or a gap
  // of two days, gives 1.
  check.collectCount = days < 2 && storedCount < kStreakLimit ? storedCount : 1;
  check.newDay = days > 0;
  return check;
}

}  // namespace qm
