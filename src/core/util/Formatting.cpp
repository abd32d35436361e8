#include "core/util/Formatting.h"

#include <cctype>

#include "platform/Log.h"

namespace {

std::string GroupThousands(int64_t n) {
  bool negative = n < 0;
  // Work on the unsigned magnitude so the most negative value does not overflow.
  uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(n) : static_cast<uint64_t>(n);
  std::string digits = std::to_string(magnitude);
  std::string out;
  for (size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return negative ? "-" + out : out;
}

// "0.##" followed by the unit: at most two decimals, rounded, trailing zeros dropped.
// Rounds half away from zero on the exact decimal value, as the chip texts always have.
std::string ScaledWithUnit(int64_t n, int64_t unit, const char* suffix) {
  __int128 scaled = static_cast<__int128>(n) * 100;
  int64_t hundredths = static_cast<int64_t>((scaled + unit / 2) / unit);
  int64_t whole = hundredths / 100;
  int64_t cents = hundredths % 100;
  std::string out = std::to_string(whole);
  if (cents != 0) {
    out += '.';
    out += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) out += static_cast<char>('0' + cents % 10);
  }
  return out + suffix;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

}  // namespace

std::string FormatNumber(int64_t n) {
  if (n >= 1'000'000'000'000) return ScaledWithUnit(n, 1'000'000'000'000, "T");
  if (n >= 1'000'000'000) return ScaledWithUnit(n, 1'000'000'000, "B");
  if (n >= 1'000'000) return ScaledWithUnit(n, 1'000'000, "M");
  return GroupThousands(n);
}

qm::Color HexToColor(const std::string& hex) {
  float channels[4];
  bool valid = hex.size() >= 8;
  for (int i = 0; valid && i < 4; ++i) {
    int hi = HexDigit(hex[2 * i]), lo = HexDigit(hex[2 * i + 1]);
    valid = hi >= 0 && lo >= 0;
    if (valid) channels[i] = static_cast<float>(hi * 16 + lo) / 255.f;
  }
  if (!valid) {
    qm::Log::Warn("Something Wrong with parse string to Hex !!");
    return qm::Color::White();
  }
  return {channels[0], channels[1], channels[2], channels[3]};
}

qm::Vec2 CalculateBezierPoint(float t, qm::Vec2 p0, qm::Vec2 p1, qm::Vec2 p2, qm::Vec2 p3) {
  float u = 1 - t;
  return p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
}

std::vector<qm::Vec2> AddCurve(const std::vector<qm::Vec2>& points, int segmentsCount) {
  std::vector<qm::Vec2> path;
  if (points.size() != 4 || segmentsCount <= 0) return path;
  // A single sample would divide by zero; it stands at the start of the curve.
  float steps = segmentsCount > 1 ? static_cast<float>(segmentsCount - 1) : 1.f;
  for (int i = 0; i < segmentsCount; ++i)
    path.push_back(CalculateBezierPoint(i / steps, points[0], points[1], points[2], points[3]));
  return path;
}
