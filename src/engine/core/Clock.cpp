/*
 * Keeps one process-wide offset from the system clock and converts between time points, local
 * calendar fields and ISO text. Now adds the offset to the running system clock, so a time that
 * was set keeps moving on; Set replaces the offset, Advance adds to it and Reset clears it.
 * ParseIso walks the text with one position that the small readers move forward, and checks the
 * ranges of the date and time fields only at the end.
 */
#include "engine/core/Clock.h"

#include <cctype>
#include <cstdio>
#include <ctime>

namespace qm {
namespace {

std::chrono::system_clock::duration& Offset() {
  static std::chrono::system_clock::duration offset{};
  return offset;
}

int DaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Century years are leap only when divisible by 400: 2000 has a 29 February, 1900 does not.
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : kDays[month - 1];
}

bool Valid(const LocalDateTime& t) {
  // The month is tested before DaysInMonth is called, because that function indexes its table with
  // month - 1.
  return t.year >= 1 && t.year <= 9999 && t.month >= 1 && t.month <= 12 && t.day >= 1 &&
         t.day <= DaysInMonth(t.year, t.month) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
         t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

// Reads exactly `width` digits at `pos`.
bool Digits(std::string_view text, size_t& pos, size_t width, int& out) {
  if (pos + width > text.size()) return false;
  int value = 0;
  for (size_t i = 0; i < width; ++i) {
    const char c = text[pos + i];
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + (c - '0');
  }
  // Position and output change only once all the digits were read, so a failed read leaves both as
  // they were.
  pos += width;
  out = value;
  return true;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

bool SkipZone(std::string_view text, size_t& pos) {
  if (pos == text.size()) return true;
  if (text[pos] == 'Z') return ++pos == text.size();
  if (text[pos] != '+' && text[pos] != '-') return false;
  ++pos;
  int hours = 0, minutes = 0;
  if (!Digits(text, pos, 2, hours)) return false;
  // The colon is optional, so +05:30 and +0530 both pass, while +05 alone fails for want of
  // minutes.
  if (pos < text.size() && text[pos] == ':') ++pos;
  if (!Digits(text, pos, 2, minutes)) return false;
  return pos == text.size() && hours <= 23 && minutes <= 59;
}

}  // namespace

Clock::TimePoint Clock::Now() {
  return std::chrono::system_clock::now() + Offset();
}

void Clock::Set(TimePoint when) {
  Offset() = when - std::chrono::system_clock::now();
}

void Clock::Advance(std::chrono::seconds by) {
  Offset() += by;
}

void Clock::Reset() {
  Offset() = {};
}

LocalDateTime Clock::ToLocal(TimePoint when) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(when);
  std::tm parts{};
  localtime_r(&seconds, &parts);
  return {parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday,
          parts.tm_hour,        parts.tm_min,     parts.tm_sec};
}

Clock::TimePoint Clock::FromLocal(const LocalDateTime& when) {
  std::tm parts{};
  // std::tm counts years from 1900 and months from 0, so January 2027 is stored as 127 and 0.
  parts.tm_year = when.year - 1900;
  parts.tm_mon = when.month - 1;
  parts.tm_mday = when.day;
  parts.tm_hour = when.hour;
  parts.tm_min = when.minute;
  parts.tm_sec = when.second;
  parts.tm_isdst = -1;  // the calendar decides whether summer time applies
  return std::chrono::system_clock::from_time_t(std::mktime(&parts));
}

std::string Clock::FormatIso(const LocalDateTime& when) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", when.year, when.month, when.day,
                when.hour, when.minute, when.second);
  return text;
}

std::optional<LocalDateTime> Clock::ParseIso(std::string_view text) {
  LocalDateTime t;
  size_t pos = 0;
  if (!Digits(text, pos, 4, t.year) || !Expect(text, pos, '-') || !Digits(text, pos, 2, t.month) ||
      !Expect(text, pos, '-') || !Digits(text, pos, 2, t.day))
    return std::nullopt;
  if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
    ++pos;
    if (!Digits(text, pos, 2, t.hour) || !Expect(text, pos, ':') || !Digits(text, pos, 2, t.minute))
      return std::nullopt;
    if (pos < text.size() && text[pos] == ':') {
      ++pos;
      if (!Digits(text, pos, 2, t.second)) return std::nullopt;
      if (pos < text.size() && (text[pos] == '.' || text[pos] == ',')) {
        ++pos;
        const size_t start = pos;
        while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
        // A separator needs at least one digit after it. The fraction is checked but dropped, so
        // 00:01:00.750 gives second 0.
        if (pos == start) return std::nullopt;
      }
    }
    if (!SkipZone(text, pos)) return std::nullopt;
  }
  // A zone is read only after a time, so 2027-01-02Z fails here with one character left over.
  if (pos != text.size() || !Valid(t)) return std::nullopt;
  return t;
}

}  // namespace qm
