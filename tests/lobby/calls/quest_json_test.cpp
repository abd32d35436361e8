#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <vector>

#include "core/state/StoredRecords.h"
#include "lobby/calls/ProgressionCalls.h"

namespace qm {
namespace {

// The quests the driver shows are the quests as stored: same fields, same values, same text.
TEST(QuestListJsonTest, ShowsTheQuestsAsTheyAreStored) {
  const std::vector<std::vector<QuestVo>> lists = {
      {},
      {{7, "Play 20 Hazari Games", QuestType::PlayGame, 1000, 20, 3, GameMode::hazari, false},
       {0, "Win \u00e9\u00e8 \"big\"", QuestType::WonGameChips, INT64_MAX, INT64_MIN, -1,
        GameMode::oklahoma, true}},
  };
  for (const auto& quests : lists) {
    const nlohmann::json stored =
        nlohmann::json::parse(ToJsonText(QuestData{quests, {}}))["DailyQuest"];
    EXPECT_EQ(QuestListJson(quests), stored);
    EXPECT_EQ(QuestListJson(quests).dump(), stored.dump());
  }
}

}  // namespace
}  // namespace qm
