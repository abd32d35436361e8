/*
 * Checks the rules behind a player's profile as plain function calls: a typed name is filtered,
 * win counts become percentage text, and a list of balances becomes the two ends of a chart scale.
 * Each test builds its own input and shares no state with the others. The table-driven cases print
 * their input when they fail.
 */
#include "lobby/rules/ProfileRules.h"

#include <gtest/gtest.h>

#include "core/state/PlayerDetail.h"

namespace qm {
namespace {

TEST(NameFilter, KeepsLettersDigitsSpacesAndHyphens) {
  struct Case {
    const char* typed;
    const char* kept;
  };
  const Case cases[] = {
      {"Zoë_01 ok!", "Zo01 ok"}, {"Anne-Marie 2", "Anne-Marie 2"}, {"", ""},         {"日本", ""},
      {"a\tb\nc", "abc"},        {"x<script>", "xscript"},         {"émile", "mile"}};
  for (const auto& c : cases) EXPECT_EQ(FilterUserName(c.typed), c.kept) << c.typed;
}

TEST(ProfileStatistics, PercentagesAreTruncatedWholeNumbersWithASign) {
  PlayerDetail player;
  EXPECT_EQ(PercentText(player.getWinPercentage()), "0 %");
  player.straightPlay = 3;
  player.ginPlay = 2;
  player.oklahamaPlay = 2;
  player.ginWin = 2;
  player.oklahamaWin = 1;
  player.hazariPlay = 4;  // Hazari is apart from the Gin totals
  player.hazariWin = 1;
  // The three Gin variants add up to 7 games and 3 wins, and 42.86 is cut to 42. Counting the
  // Hazari games as well would give 4 of 11, or 36.
  EXPECT_EQ(PercentText(player.getWinPercentage()), "42 %");
  EXPECT_EQ(PercentText(player.getWinHazariPercentage()), "25 %");
}

TEST(ChipsChart, TheScaleRunsFromARoundNumberBelowToOneAbove) {
  struct Case {
    std::vector<int64_t> balances;
    int64_t bottom, top;
  };
  const Case cases[] = {
      {{50000}, 48000, 52000},                // one game: never the same at both ends
      {{50000, 50000, 50000}, 48000, 52000},  // a flat record likewise
      {{48500, 51200, 49990}, 48000, 52000},
      {{1000, 251000}, 0, 300000},  // a wide spread in steps of 100,000
      {{0}, 0, 1},
      {{0, 7}, 0, 8},
      {{1200, 1900}, 1000, 2000},
      {{999999999999}, 950000000000, 1000000000000},
  };
  for (const Case& c : cases) {
    const ChartScale scale = ChartScaleFor(c.balances);
    EXPECT_EQ(scale.bottom, c.bottom) << c.balances.front();
    EXPECT_EQ(scale.top, c.top) << c.balances.front();
  }
  // An empty list has no lowest or highest balance to start from, and its top is 0.
  EXPECT_EQ(ChartScaleFor({}).top, 0);
}

TEST(ProfileStatistics, MatchesNeitherWonNorLostWereLeft) {
  EXPECT_EQ(LeftMatches(3, 0, 1), 2);
  EXPECT_EQ(LeftMatches(5, 3, 2), 0);
  EXPECT_EQ(LeftMatches(1, 1, 1), 0);  // a damaged record never shows a negative count
}

}  // namespace
}  // namespace qm
