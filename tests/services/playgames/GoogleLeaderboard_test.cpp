/*
 * Runs the cloud synchronisation against save files in the platform's folder. A test puts a save
 * and its played time there or changes the local profile, calls WriteUpdatedScore, steps until
 * that sync is done, and then compares the profile, the file, the log and the described state.
 * Sync counts are cumulative: signing in during set-up already completes one, so the first sync a
 * test starts is number two.
 */
#include "services/playgames/GoogleLeaderboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/state/StoredLimits.h"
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
  // The game state exists before the component is created, and one frame runs before Inst is read.
  // Set-up ends only when the sync begun by signing in is done, so it cannot mix with the test's
  // own.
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
  // The clock, the sign-in and the log echo belong to the process, not to the fixture, and would
  // carry over into the next test.
  void TearDown() override {
    qm::Clock::Reset();
    qm::PlayGamesPlatform::Instance().SignOut();
    qm::Log::SetEcho(true);
    AppWorldTest::TearDown();
  }
  // The total must equal the count exactly. Asking for a number already passed runs through all
  // 2000 frames and returns false.
  bool SyncsDone(int count) {
    for (int frame = 0; frame < 2000; ++frame) {
      if (play->DescribeState()["syncsDone"] == count) return true;
      qm::PlayGamesPlatform::Instance().Flush();
      Step();
    }
    return false;
  }
  static std::string CloudFile(const std::string& name) {
    return qm::PlayGamesPlatform::Instance().folder() + "/" + name;
  }
  std::string SaveFile() const { return CloudFile("Quillmoor.sav"); }
  // A version of the cloud save as another device leaves it: its bytes and its played time.
  static void WriteVersion(const std::string& stem, const std::vector<uint8_t>& bytes,
                           const std::string& playedMs) {
    // A failed ASSERT leaves only this helper, not the test that called it. The played time is
    // spliced in as text, so it reaches the file digit for digit.
    ASSERT_TRUE(qm::WriteFileAtomic(CloudFile(stem + ".sav"),
                                    {reinterpret_cast<const char*>(bytes.data()), bytes.size()}));
    ASSERT_TRUE(qm::WriteFileAtomic(CloudFile(stem + ".meta.json"),
                                    R"({"playedTimeMillis": )" + playedMs + "}"));
  }
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. If the file is
  // missing or unreadable, the failure is recorded and the record is returned anyway, so the
  // caller's comparisons still run.
  static SAVEDATA ReadSave(const std::string& file) {
    const auto text = qm::ReadFile(file);
    SAVEDATA saved;
    std::string error;
    EXPECT_TRUE(text &&
                SaveGameCodec::DeserializeObject({text->begin(), text->end()}, saved, error))
        << error;
    return saved;
  }

  GoogleLeaderboard* play = nullptr;
};

TEST_F(GoogleLeaderboardTest, OverlappingSynchronisationsEachCommitAWholeRecord) {
  GS::Inst->myProfile.UserName = "Overlap";
  GS::Inst->myProfile.ginPlay = 4;
  play->WriteUpdatedScore();
  play->WriteUpdatedScore();  // starts before the first one ended
  // No frame has run between the two calls, so both are still open.
  EXPECT_EQ(play->DescribeState()["syncsInFlight"], 2);
  // Three is the sign-in's sync plus these two. The first brought the played time to one minute;
  // the overlapping two both start from there, so the result is two minutes and not three.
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
  // Hour 15 must read as 03 and the month must come before the day. Only the text up to the minute
  // is compared, since the seconds keep running.
  const std::string stamp = play->DescribeState()["savedGame"]["description"];
  // The clock runs on from the moment set; a sync takes far less than the rest of the minute.
  EXPECT_EQ(stamp.rfind("Saved at: 03/04/2031 03:06:", 0), 0u) << stamp;
}

// Two syncs matter here: the first takes the quest from a readable save into savedCloudDetail, the
// second meets a file it cannot read.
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
  // From here the quest exists only in savedCloudDetail, so finding it in the final file proves
  // that it was written back from memory.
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

TEST_F(GoogleLeaderboardTest, ADamagedConflictCopyIsPassedOverAndTheIntactSaveRestored) {
  SAVEDATA cloud;
  cloud.myInfo.UserName = "Intact";
  cloud.myInfo.ginPlay = 40;
  cloud.myInfo.userChip = 777777;
  WriteVersion("Quillmoor", SaveGameCodec::SerializeObject(cloud), "600000");
  // The damaged copy has the longer played time, 900000 against 600000, so a choice by time alone
  // would pick it.
  WriteVersion("Quillmoor (conflicted copy)", {}, "900000");
  play->WriteUpdatedScore();
  ASSERT_TRUE(SyncsDone(2));
  // The intact save has 40 gin plays, more than the local profile, so it replaces that profile.
  EXPECT_EQ(GS::Inst->myProfile.UserName, "Intact");
  EXPECT_EQ(GS::Inst->myProfile.ginPlay, 40);
  EXPECT_EQ(GS::Inst->myProfile.userChip, 777777);
  const SAVEDATA saved = ReadSave(SaveFile());
  EXPECT_EQ(saved.myInfo.UserName, "Intact");
  EXPECT_EQ(saved.myInfo.ginPlay, 40);
  // 600000 plus one minute of 60000: the new time builds on the intact version, not on the damaged
  // one.
  EXPECT_EQ(play->DescribeState()["savedGame"]["playedTimeMillis"], 660000);
  // The damaged copy is still there with its content unchanged; a missing file would not compare
  // equal to a string.
  EXPECT_EQ(qm::ReadFile(CloudFile("Quillmoor (conflicted copy).sav")), "");
  const auto lines = qm::Log::Recent();
  EXPECT_NE(std::find_if(lines.begin(), lines.end(),
                         [](const std::string& line) {
                           return line.find("Quillmoor (conflicted copy).sav cannot be read") !=
                                  std::string::npos;
                         }),
            lines.end());
}

// Another device's profile is restored through the bounds of a stored record, and the merge
// compares play counts that may sit at the top of int32_t.
TEST_F(GoogleLeaderboardTest, ARestoredProfileIsBoundedAsAStoredRecord) {
  // damage alters the cloud record before it is written, and check looks at the local profile
  // after the restore.
  struct Case {
    const char* label;
    std::function<void(PlayerDetail&)> damage;
    std::function<void(const PlayerDetail&)> check;
  };
  // The bounds act in different ways: chips stop at the negative cap, the long name is cut to 24
  // characters, and negative counters become 0. Play counts at the top of int32_t are valid and
  // must come through unchanged.
  const Case cases[] = {
      {"chips far below the cap",
       [](PlayerDetail& p) { p.userChip = std::numeric_limits<int64_t>::min(); },
       [](const PlayerDetail& p) { EXPECT_EQ(p.userChip, -limits::kMaxChips); }},
      {"a name of 65,536 characters", [](PlayerDetail& p) { p.UserName.assign(65536, 'x'); },
       [](const PlayerDetail& p) { EXPECT_EQ(p.UserName, std::string(24, 'x')); }},
      {"negative counters",
       [](PlayerDetail& p) { p.ginWin = -5, p.hazariLoss = std::numeric_limits<int32_t>::min(); },
       [](const PlayerDetail& p) {
         EXPECT_EQ(p.ginWin, 0);
         EXPECT_EQ(p.hazariLoss, 0);
       }},
      {"gin plays summing past 32 bits",
       [](PlayerDetail& p) {
         p.hazariPlay = 0;  // the gin plays alone decide
         // Twice 2147483647 plus 2 is 4294967296, which wraps to exactly 0 in 32 bits. A sum that
         // narrow would show no plays, and the cloud profile would not be restored.
         p.straightPlay = p.ginPlay = std::numeric_limits<int32_t>::max();
         p.oklahamaPlay = 2;
       },
       [](const PlayerDetail& p) {
         EXPECT_EQ(p.straightPlay, std::numeric_limits<int32_t>::max());
         EXPECT_EQ(p.oklahamaPlay, 2);
       }},
  };
  int syncs = 1;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The previous case restored its cloud profile into this one. Without a reset its play counts
    // would remain, and the next cloud record might no longer have more plays.
    GS::Inst->myProfile = PlayerDetail{};
    SAVEDATA cloud;
    cloud.myInfo.UserName = "Cloud";
    cloud.myInfo.hazariPlay = 5;  // more plays than the fresh local profile: restored
    // Runs after the common values are set, so a case can override them, as the last one does with
    // hazariPlay.
    c.damage(cloud.myInfo);
    WriteVersion("Quillmoor", SaveGameCodec::SerializeObject(cloud), "60000");
    play->WriteUpdatedScore();
    ASSERT_TRUE(SyncsDone(++syncs));
    // Confirms that the cloud profile really was taken. Otherwise a check could pass on the
    // untouched local values, such as counters that are 0 anyway.
    EXPECT_EQ(play->DescribeState()["lastSync"], "restored, committed");
    c.check(GS::Inst->myProfile);
  }
}

TEST_F(GoogleLeaderboardTest, APlayedTimeAtTheEndOfSixtyFourBitsStaysThere) {
  constexpr int64_t kEnd = std::numeric_limits<int64_t>::max();
  int syncs = 1;
  // Adding a minute, 60000, would pass the end by 59000 from the first value and by the full 60000
  // from the second. Both must stop at the maximum instead of wrapping to a negative time.
  for (const int64_t played : {kEnd - 1000, kEnd}) {
    SCOPED_TRACE(played);
    WriteVersion("Quillmoor", SaveGameCodec::SerializeObject(SAVEDATA{}), std::to_string(played));
    play->WriteUpdatedScore();
    ASSERT_TRUE(SyncsDone(++syncs));
    EXPECT_EQ(play->DescribeState()["savedGame"]["playedTimeMillis"], kEnd);
    // The file is checked as well as the described state, since the next sync starts from what was
    // stored.
    const auto meta = nlohmann::json::parse(qm::ReadFile(CloudFile("Quillmoor.meta.json")).value());
    EXPECT_EQ(meta["playedTimeMillis"], kEnd);
  }
}

}  // namespace
