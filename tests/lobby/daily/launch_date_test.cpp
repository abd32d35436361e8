#include "lobby/daily/LaunchDate.h"

#include <gtest/gtest.h>

#include "lobby/rules/DailyRules.h"

namespace {

using qm::CivilDate;
using qm::LocalDateTime;

TEST(LaunchDate, ReadsTheStoredFormTheIsoFormAndTheMonthDayYearForm) {
  const LocalDateTime expected{2027, 1, 2, 0, 1, 0};
  EXPECT_EQ(FormatLaunchDate(expected), "2027-01-02T00:01:00");
  EXPECT_EQ(ParseLaunchDate(FormatLaunchDate(expected)), expected);
  EXPECT_EQ(ParseLaunchDate("2027-01-02T00:01:00.123+01:00"), expected);
  EXPECT_EQ(ParseLaunchDate("01/02/2027 12:01:00 AM"), expected);
  EXPECT_EQ(ParseLaunchDate("1/2/2027 12:01 am"), expected);
  EXPECT_EQ(ParseLaunchDate("12/31/2026 11:59:59 PM"), (LocalDateTime{2026, 12, 31, 23, 59, 59}));
  EXPECT_EQ(ParseLaunchDate("12/31/2026 12:00:00 PM"), (LocalDateTime{2026, 12, 31, 12, 0, 0}));
  for (const char* bad : {"", "yesterday", "13/01/2027 10:00:00 AM", "02/30/2027 10:00:00 AM",
                          "01/02/2027 13:00:00 PM", "01/02/2027 10:00:00", "01/02/27 1:00 AM",
                          "01/02/20271 1:00 AM", "31.12.2026 23:59"}) {
    EXPECT_FALSE(ParseLaunchDate(bad)) << bad;
  }
}

TEST(DailyRules, CountsCalendarDaysNotHours) {
  EXPECT_EQ(qm::DaysBetween({2026, 12, 31}, {2027, 1, 1}), 1);
  EXPECT_EQ(qm::DaysBetween({2024, 2, 28}, {2024, 3, 1}), 2);
  EXPECT_EQ(qm::DaysBetween({2027, 1, 5}, {2027, 1, 3}), -2);
  EXPECT_EQ(qm::DaysBetween({1, 1, 1}, {1970, 1, 1}), 719162);
}

struct CheckCase {
  const char* stored;
  int32_t storedCount;
  LocalDateTime today;
  bool newDay;
  int32_t collectCount;
};

TEST(DailyRules, NewDayAndStreakFromTheStoredText) {
  const CheckCase cases[] = {
      // last offer 23:59 yesterday, now 00:01
      {"2027-01-01T23:59:00", 2, {2027, 1, 2, 0, 1, 0}, true, 2},
      // last offer 00:01 today, now 23:59
      {"2027-01-02T00:01:00", 2, {2027, 1, 2, 23, 59, 0}, false, 2},
      // two days ago with a streak of 3 restarts it
      {"2026-12-31T10:00:00", 3, {2027, 1, 2, 9, 0, 0}, true, 1},
      // yesterday with 5 keeps it, with 6 restarts it
      {"2027-01-01T10:00:00", 5, {2027, 1, 2, 9, 0, 0}, true, 5},
      {"2027-01-01T10:00:00", 6, {2027, 1, 2, 9, 0, 0}, true, 1},
      // the older stored form
      {"01/01/2027 11:59:00 PM", 4, {2027, 1, 2, 0, 1, 0}, true, 4},
      // an unreadable date is the earliest date: a new day, streak restarted
      {"not a date", 3, {2027, 1, 2, 0, 1, 0}, true, 1},
      // a stored moment in the future offers nothing and keeps the streak
      {"2027-01-05T10:00:00", 3, {2027, 1, 2, 0, 1, 0}, false, 3},
  };
  for (const auto& c : cases) {
    std::optional<CivilDate> last;
    if (auto parsed = ParseLaunchDate(c.stored)) last = DateOf(*parsed);
    const qm::DailyCheck check = qm::CheckDaily(last, c.storedCount, DateOf(c.today));
    EXPECT_EQ(check.newDay, c.newDay) << c.stored;
    EXPECT_EQ(check.collectCount, c.collectCount) << c.stored;
  }
}

}  // namespace
