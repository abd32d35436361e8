/*
 * Tests three display helpers: chip amounts as short text, colors from hex digits, and points
 * sampled along a curve.
 */
#include "core/util/Formatting.h"

#include <gtest/gtest.h>

TEST(FormatNumber, ShowsChipAmountsAsThePlayerSeesThem) {
  // From a million up, amounts are shortened to at most two decimals. The unit is chosen before
  // rounding, so 999,999,999 gives "1000M", not "1B". Negative amounts keep all their digits.
  const std::pair<int64_t, const char*> cases[] = {
      {0, "0"},
      {1234, "1,234"},
      {999999, "999,999"},
      {1000000, "1M"},
      {1500000, "1.5M"},
      {1234567, "1.23M"},
      {999999999, "1000M"},
      {2000000000, "2B"},
      {1000000000000, "1T"},
      {-1234, "-1,234"},
      {-2000000, "-2,000,000"},
      {1005000, "1.01M"},
      {INT64_MIN, "-9,223,372,036,854,775,808"},
  };
  for (const auto& [n, expected] : cases) EXPECT_EQ(FormatNumber(n), expected) << n;
}

TEST(HexToColor, ParsesEightDigitsAndFallsBackToWhite) {
  qm::Color lead = HexToColor("FFFFAAFF");
  EXPECT_FLOAT_EQ(lead.r, 1.f);
  EXPECT_FLOAT_EQ(lead.b, 170.f / 255.f);
  EXPECT_FLOAT_EQ(lead.a, 1.f);
  qm::Color half = HexToColor("00ff0080");
  EXPECT_FLOAT_EQ(half.g, 1.f);
  EXPECT_FLOAT_EQ(half.a, 128.f / 255.f);
  // Empty, too short, a non-hex letter, and a space among the digits.
  for (const char* bad : {"", "FFFFFF", "GGFFAAFF", "FF FFAAFF"})
    EXPECT_EQ(HexToColor(bad), qm::Color::White()) << bad;
}

TEST(AddCurve, SamplesFromFirstToLastControlPoint) {
  std::vector<qm::Vec2> points = {{0, 0}, {100, 0}, {100, 100}, {200, 100}};
  auto path = AddCurve(points, 20);
  ASSERT_EQ(path.size(), 20u);
  EXPECT_EQ(path.front(), points[0]);
  EXPECT_FLOAT_EQ(path.back().x, 200.f);
  EXPECT_FLOAT_EQ(path.back().y, 100.f);
  // The curve is symmetric about its middle, so samples mirror each other.
  EXPECT_NEAR(path[5].x + path[14].x, 200.f, 1e-3);
  // Fewer than four control points, or no samples asked for, gives an empty path.
  EXPECT_TRUE(AddCurve({{0, 0}, {1, 1}, {2, 2}}, 20).empty());
  EXPECT_TRUE(AddCurve(points, 0).empty());
  // A single sample has no last point to reach and sits on the first.
  ASSERT_EQ(AddCurve(points, 1).size(), 1u);
  EXPECT_EQ(AddCurve(points, 1)[0], points[0]);
}
