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
  EXPECT_EQ(PercentText(player.getWinPercentage()), "42 %");
  EXPECT_EQ(PercentText(player.getWinHazariPercentage()), "25 %");
}

}  // namespace
}  // namespace qm
