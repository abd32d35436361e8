#include "lobby/rules/DailyRules.h"

#include <cctype>

namespace qm {
namespace {

// One or two digits.
bool Number(std::string_view text, size_t& pos, int& out) {
  const size_t start = pos;
  int value = 0;
  while (pos < text.size() && pos - start < 2 &&
         std::isdigit(static_cast<unsigned char>(text[pos])))
    value = value * 10 + (text[pos++] - '0');
  out = value;
  return pos > start;
}

bool Expect(std::string_view text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}

// "M/D/YYYY h:mm[:ss] AM|PM", one or two digits for month, day and hour.
std::optional<LocalDateTime> ParseMonthDayYear(std::string_view text) {
  LocalDateTime t;
  size_t pos = 0;
  if (!Number(text, pos, t.month) || !Expect(text, pos, '/') || !Number(text, pos, t.day) ||
      !Expect(text, pos, '/'))
    return std::nullopt;
  const size_t yearStart = pos;
  while (pos < text.size() && std::isdigit(static_cast<unsigned char>(text[pos]))) ++pos;
  if (pos - yearStart != 4) return std::nullopt;
  t.year = std::stoi(std::string(text.substr(yearStart, 4)));
  int hour12 = 0;
  if (!Expect(text, pos, ' ') || !Number(text, pos, hour12) || !Expect(text, pos, ':') ||
      !Number(text, pos, t.minute))
    return std::nullopt;
  if (pos < text.size() && text[pos] == ':' && (++pos, !Number(text, pos, t.second)))
    return std::nullopt;
  if (!Expect(text, pos, ' ') || pos + 2 != text.size()) return std::nullopt;
  const char half = static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos])));
  const char m = static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos + 1])));
  if ((half != 'A' && half != 'P') || m != 'M' || hour12 < 1 || hour12 > 12) return std::nullopt;
  t.hour = hour12 % 12 + (half == 'P' ? 12 : 0);
  // The ISO reader knows the calendar: let it judge the fields.
  return Clock::ParseIso(Clock::FormatIso(t));
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

}  // namespace

std::string FormatLaunchDate(const LocalDateTime& when) {
  return Clock::FormatIso(when);
}

std::optional<LocalDateTime> ParseLaunchDate(std::string_view text) {
  if (auto iso = Clock::ParseIso(text)) return iso;
  return ParseMonthDayYear(text);
}

int64_t DaysBetween(const LocalDateTime& from, const LocalDateTime& to) {
  return DaysFromCivil(to.year, to.month, to.day) - DaysFromCivil(from.year, from.month, from.day);
}

DailyCheck CheckDaily(std::string_view storedDate, int32_t storedCount,
                      const LocalDateTime& today) {
  const LocalDateTime last = ParseLaunchDate(storedDate).value_or(LocalDateTime{});
  const int64_t days = DaysBetween(last, today);
  DailyCheck check;
  check.collectCount = days < 2 && storedCount < kStreakLimit ? storedCount : 1;
  check.newDay = days > 0;
  return check;
}

}  // namespace qm
