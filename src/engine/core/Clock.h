#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

namespace qm {

// A date and time of day on the device's local calendar.
struct LocalDateTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  bool operator==(const LocalDateTime&) const = default;
};

// The app's one source of the current date and time. It runs with the system clock; a test or
// the automation driver may set it to another moment or move it on, and it keeps running from
// there. Game and real time (frames, tweens) do not come from here.
class Clock {
 public:
  using TimePoint = std::chrono::system_clock::time_point;

  static TimePoint Now();
  static LocalDateTime NowLocal() { return ToLocal(Now()); }
  static void Set(TimePoint when);
  static void Set(const LocalDateTime& when) { Set(FromLocal(when)); }
  static void Advance(std::chrono::seconds by);
  // Back to the system clock.
  static void Reset();

  static LocalDateTime ToLocal(TimePoint when);
  static TimePoint FromLocal(const LocalDateTime& when);

  // ISO 8601 local form without a zone, "2027-01-02T00:01:00".
  static std::string FormatIso(const LocalDateTime& when);
  // Reads "YYYY-MM-DD" optionally followed by "T" or a space and "HH:MM[:SS[.fff]]" and a zone
  // ("Z" or "+hh:mm"), which is ignored: the date and time are taken as written. Nothing else
  // may follow. Out-of-range fields fail.
  static std::optional<LocalDateTime> ParseIso(std::string_view text);
};

}  // namespace qm
