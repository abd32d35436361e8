// The driver's "table" section read one field at a time, as "until" polls it, against the whole
// section at moments of a real game.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/driver/StateRegistry.h"
#include "gin/table/GinTableFixture.h"

namespace gintest {
namespace {

void ExpectFieldsAsInTheWholeSection(const std::string& moment) {
  qm::StateRegistry& registry = qm::StateRegistry::Instance();
  const qm::Json whole = registry.Section("table");
  ASSERT_TRUE(whole.is_object()) << moment;
  const uint64_t built = registry.sectionsBuilt();
  for (const auto& [field, value] : whole.items())
    EXPECT_EQ(registry.Value("table." + field), value) << moment << ": " << field;
  const qm::Json state = {{"table", whole}};
  for (const std::string path : {"table.robots.1.chip", "table.robots.0.player_cards.3",
                                 "table.buttons.pass", "table.deal.cards.51", "table.hints.stock",
                                 "table.handInOrder.0", "table.alert.title", "table.nosuchfield"})
    EXPECT_EQ(registry.Value(path), qm::StateAt(state, path)) << moment << ": " << path;
  EXPECT_EQ(registry.sectionsBuilt(), built) << moment << ": a field built the whole section";
}

TEST_F(GinTableTest, EachTableFieldReadAloneIsWhatTheWholeSectionShowsAndBuildsNoSection) {
  Open(GameMode::oklahoma, 3, 5, [] { ExpectFieldsAsInTheWholeSection("dealing"); });
  ExpectFieldsAsInTheWholeSection("first turn");
  ASSERT_TRUE(UntilUserTurn());
  Table().OnKey("Right");  // a card takes the key focus: the hand in order and the cursor
  ExpectFieldsAsInTheWholeSection("key focus");
  Table().OnGamesOptions(Table().IsTableButtonShown(0) ? "pass" : "deck");
  for (int moment = 1; moment <= 8; ++moment) {
    StepFor(0.7f);
    ExpectFieldsAsInTheWholeSection("after the user's move + " + std::to_string(moment * 0.7f));
  }
}

TEST_F(GinTableTest, NoTableNoTableFields) {
  EXPECT_TRUE(qm::StateRegistry::Instance().Value("table.COUNT").is_null());
  EXPECT_TRUE(qm::StateRegistry::Instance().Section("table").is_null());
}

}  // namespace
}  // namespace gintest
