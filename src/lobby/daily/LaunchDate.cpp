/*
 * Writes the daily offer's stored moment as text and reads it back. Reading tries the ISO form
 * first and then the slash form, whose pieces are taken left to right by small readers that share
 * one cursor, pos. The first reader to fail ends the parse with an empty optional, so a caller
 * must be ready for text that is no date.
 */
#include "lobby/daily/LaunchDate.h"

#include <cctype>

namespace {

bool IsDigit(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) != 0;
}

// Up to `most` digits, at least one.
bool Number(std::string_view text, size_t& pos, int& out, size_t most = 2) {
  const size_t start = pos;
  int value = 0;
  while (pos < text.size() && pos - start < most && IsDigit(text[pos]))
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
std::optional<qm::LocalDateTime> ParseMonthDayYear(std::string_view text) {
  qm::LocalDateTime t;
  size_t pos = 0;
  int hour12 = 0;
  const size_t yearStart = (Number(text, pos, t.month) && Expect(text, pos, '/') &&
                            Number(text, pos, t.day) && Expect(text, pos, '/'))
                               ? pos
                               : std::string_view::npos;
  // Number accepts one to four digits, so the distance from yearStart is what insists on four:
  // "1/2/27" is refused here.
  if (yearStart == std::string_view::npos || !Number(text, pos, t.year, 4) ||
      pos - yearStart != 4 || !Expect(text, pos, ' ') || !Number(text, pos, hour12) ||
      !Expect(text, pos, ':') || !Number(text, pos, t.minute))
    return std::nullopt;
  if (pos < text.size() && text[pos] == ':') {
    ++pos;
    if (!Number(text, pos, t.second)) return std::nullopt;
  }
  // Exactly two characters must be left, which keeps both reads below in bounds and refuses
  // trailing text.
  if (!Expect(text, pos, ' ') || pos + 2 != text.size()) return std::nullopt;
  const char half = static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos])));
  const char m = static_cast<char>(std::toupper(static_cast<unsigned char>(text[pos + 1])));
  if ((half != 'A' && half != 'P') || m != 'M' || hour12 < 1 || hour12 > 12) return std::nullopt;
  // The remainder turns 12 into 0 before the half day is added: 12:01 AM gives hour 0, 12:01 PM
  // gives 12 and 3 PM gives 15.
  t.hour = hour12 % 12 + (half == 'P' ? 12 : 0);
  // The ISO reader knows the calendar: let it judge the fields.
  return qm::Clock::ParseIso(qm::Clock::FormatIso(t));
}

}  // namespace

std::string FormatLaunchDate(const qm::LocalDateTime& when) {
  return qm::Clock::FormatIso(when);
}

std::optional<qm::LocalDateTime> ParseLaunchDate(std::string_view text) {
  if (auto iso = qm::Clock::ParseIso(text)) return iso;
  return ParseMonthDayYear(text);
}
