#include "services/playgames/GoogleLeaderboard.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Clock.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MainThread.h"
#include "platform/PlatformPump.h"
#include "services/playgames/SaveGameCodec.h"
#include "support/AppWorld.h"

namespace {

class GoogleLeaderboardTest : public testsupport::AppWorldTest {
 protected:
  void SetUp() override {
    AppWorldTest::SetUp();
    qm::Log::SetEcho(false);
    StartWithGameState();
    qm::PlatformPump::Install(world().persistentRoot());
    world().sceneRoot().CreateChild("PlayGames").AddComponent<GoogleLeaderboard>();
    Step();
    play = GoogleLeaderboard::Inst;
    play->AuthenticateGplusService();
    ASSERT_TRUE(SyncsDone(1));
  }
  void TearDown() override {
    qm::Clock::Reset();
    qm::PlayGamesPlatform::Instance().SignOut();
    qm::Log::SetEcho(true);
    AppWorldTest::TearDown();
  }
  bool SyncsDone(int count) {
    for (int frame = 0; frame < 2000; ++frame) {
      if (play->DescribeState()["syncsDone"] == count) return true;
      qm::PlayGamesPlatform::Instance().Flush();
      Step();
    }
    return false;
  }
  std::string SaveFile() const {
    return qm::PlayGamesPlatform::Instance().folder() + "/Quillmoor.sav";
  }

  GoogleLeaderboard* play = nullptr;
};

TEST_F(GoogleLeaderboardTest, OverlappingSynchronisationsEachCommitAWholeRecord) {
  GS::Inst->myProfile.UserName = "Overlap";
  GS::Inst->myProfile.ginPlay = 4;
  play->WriteUpdatedScore();
  play->WriteUpdatedScore();  // starts before the first one ended
  EXPECT_EQ(play->DescribeState()["syncsInFlight"], 2);
  ASSERT_TRUE(SyncsDone(3));
  EXPECT_EQ(play->DescribeState()["syncsInFlight"], 0);
  const auto text = qm::ReadFile(SaveFile());
  ASSERT_TRUE(text);
  SAVEDATA saved;
  std::string error;
  ASSERT_TRUE(SaveGameCodec::DeserializeObject({text->begin(), text->end()}, saved, error))
      << error;
  EXPECT_EQ(saved.myInfo.UserName, "Overlap");
  EXPECT_EQ(saved.myInfo.ginPlay, 4);
  // Both read the same opened game, so both wrote its played time plus one minute.
  EXPECT_EQ(play->DescribeState()["savedGame"]["playedTimeMillis"],
            2 * GoogleLeaderboard::kMinuteMs);
  EXPECT_EQ(qm::PlayerPrefs::Instance().GetInt("playgames", -1), 1);
}

TEST_F(GoogleLeaderboardTest, TheSaveIsStampedWithTheAppsClock) {
  qm::Clock::Set(qm::LocalDateTime{2031, 3, 4, 15, 6, 7});
  play->WriteUpdatedScore();
  ASSERT_TRUE(SyncsDone(2));
  const std::string stamp = play->DescribeState()["savedGame"]["description"];
  // The clock runs on from the moment set; a sync takes far less than the rest of the minute.
  EXPECT_EQ(stamp.rfind("Saved at: 03/04/2031 03:06:", 0), 0u) << stamp;
}

TEST_F(GoogleLeaderboardTest, AnUnreadableSaveIsLoggedAndTheRecordsQuestsAreKept) {
  SAVEDATA cloud;
  cloud.myInfo.UserName = "Cloud";
  cloud.data.MilestoneQuest.push_back(
      {7, "Win 10", QuestType::WonGame, 5000, 10, 2, GameMode::hazari, false});
  const auto bytes = SaveGameCodec::SerializeObject(cloud);
  ASSERT_TRUE(
      qm::WriteFileAtomic(SaveFile(), {reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
  play->WriteUpdatedScore();
  ASSERT_TRUE(SyncsDone(2));
  // Not more plays than the local profile: the local one stays, the quests ride along.
  EXPECT_EQ(GS::Inst->myProfile.UserName, "Guest");
  ASSERT_EQ(play->savedCloudDetail.data.MilestoneQuest.size(), 1u);
  ASSERT_TRUE(qm::WriteFileAtomic(SaveFile(), "garbage"));
  play->WriteUpdatedScore();
  ASSERT_TRUE(SyncsDone(3));
  auto lines = qm::Log::Recent();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& l) {
                           return l.find("Exception =====") != std::string::npos;
                         }),
            lines.end());
  // The previous cloud record is kept and written back with the local profile.
  const auto text = qm::ReadFile(SaveFile());
  SAVEDATA saved;
  std::string error;
  ASSERT_TRUE(SaveGameCodec::DeserializeObject({text->begin(), text->end()}, saved, error));
  EXPECT_EQ(saved.myInfo.UserName, "Guest");
  EXPECT_EQ(saved.data.MilestoneQuest.size(), 1u);
}

}  // namespace
