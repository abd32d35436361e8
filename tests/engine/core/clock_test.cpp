/*
 * Checks how Clock reads and writes ISO local times and how the app's time can be moved. ParseIso
 * returns no value for text it refuses, and FormatIso's output must read back unchanged. Set and
 * Advance act on shared static state, so the test that uses them ends with Reset.
 */
#include "engine/core/Clock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

namespace qm {
namespace {

struct IsoCase {
  const char* text;
  std::optional<LocalDateTime> expected;
};

TEST(Clock, ReadsIsoLocalTimesAndRefusesAnythingElse) {
  // Missing seconds or a missing time read as zero. Fractions and zone suffixes are accepted but
  // change nothing: 08:30:15+05:30 stays 08:30:15.
  const IsoCase cases[] = {
      {"2027-01-02T00:01:00", LocalDateTime{2027, 1, 2, 0, 1, 0}},
      {"2027-01-02 23:59", LocalDateTime{2027, 1, 2, 23, 59, 0}},
      {"2027-01-02", LocalDateTime{2027, 1, 2, 0, 0, 0}},
      {"2024-02-29T12:00:00.250Z", LocalDateTime{2024, 2, 29, 12, 0, 0}},
      {"2027-01-02T08:30:15+05:30", LocalDateTime{2027, 1, 2, 8, 30, 15}},
      {"2023-02-29T00:00:00", std::nullopt},  // not a leap year
      {"2027-13-01T00:00:00", std::nullopt},
      {"2027-01-02T24:00:00", std::nullopt},
      {"2027-01-02T00:01:00 trailing", std::nullopt},
      {"2027-1-2", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(Clock::ParseIso(c.text), c.expected) << c.text;
}

TEST(Clock, FormatsWhatItReads) {
  const LocalDateTime when{2027, 1, 2, 0, 1, 0};
  EXPECT_EQ(Clock::FormatIso(when), "2027-01-02T00:01:00");
  EXPECT_EQ(Clock::ParseIso(Clock::FormatIso(when)), when);
}

TEST(Clock, SetAndAdvanceMoveTheAppsTimeAndResetReturnsToTheSystem) {
  Clock::Set(LocalDateTime{2027, 1, 1, 23, 59, 0});
  EXPECT_EQ(Clock::NowLocal().day, 1);
  // Two minutes after 23:59 is 00:01, so the day has to change too.
  Clock::Advance(std::chrono::minutes(2));
  const LocalDateTime moved = Clock::NowLocal();
  EXPECT_EQ(moved.day, 2);
  EXPECT_EQ(moved.hour, 0);
  EXPECT_EQ(moved.minute, 1);
  Clock::Reset();
  const auto drift = Clock::Now() - std::chrono::system_clock::now();
  EXPECT_LT(std::chrono::abs(drift), std::chrono::seconds(1));
}

}  // namespace
}  // namespace qm
