#include "platform/playgames/PlayGamesPlatform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "platform/Files.h"
#include "platform/MainThread.h"

namespace qm {
namespace {

// Calls the service and runs its answer here, as the frame would.
class PlayGamesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    service().SetFolder(folder.path());
    bool signedIn = false;
    service().Authenticate([&](bool ok, const std::string&) { signedIn = ok; });
    Settle();
    ASSERT_TRUE(signedIn);
  }
  void TearDown() override { service().SignOut(); }
  static PlayGamesPlatform& service() { return PlayGamesPlatform::Instance(); }
  static void Settle() {
    service().Flush();
    MainThreadQueue::Instance().Drain();
  }
  SavedGameMetadata Open(const std::string& name,
                         SavedGameStatus expected = SavedGameStatus::Success) {
    SavedGameMetadata opened;
    SavedGameStatus status = SavedGameStatus::InternalError;
    service().OpenWithAutomaticConflictResolution(
        name, [&](SavedGameStatus s, const SavedGameMetadata& m) { status = s, opened = m; });
    Settle();
    EXPECT_EQ(status, expected);
    return opened;
  }
  std::vector<uint8_t> Read(const SavedGameMetadata& game) {
    std::vector<uint8_t> bytes{0xEE};
    service().ReadBinaryData(game, [&](SavedGameStatus s, const std::vector<uint8_t>& b) {
      EXPECT_EQ(s, SavedGameStatus::Success);
      bytes = b;
    });
    Settle();
    return bytes;
  }
  void Version(const std::string& stem, const std::string& bytes, const char* meta) {
    ASSERT_TRUE(WriteFileAtomic(folder.File(stem + ".sav"), bytes));
    if (meta) {
      ASSERT_TRUE(WriteFileAtomic(folder.File(stem + ".meta.json"), meta));
    }
  }

  testing::TempDir folder;
};

TEST_F(PlayGamesTest, ANewGameReadsEmptyAndACommitWritesExactlyItsBytesAndMetadata) {
  SavedGameMetadata game = Open("Quillmoor");
  EXPECT_TRUE(game.isOpen);
  EXPECT_EQ(game.totalTimePlayedMs, 0);
  EXPECT_TRUE(Read(game).empty());
  const std::vector<uint8_t> bytes = {0, 1, 2, 0xFF, 0x0B};
  SavedGameStatus status = SavedGameStatus::InternalError;
  service().CommitUpdate(game, 60000, "Saved at: now", bytes,
                         [&](SavedGameStatus s, const SavedGameMetadata&) { status = s; });
  Settle();
  EXPECT_EQ(status, SavedGameStatus::Success);
  EXPECT_EQ(ReadFile(folder.File("Quillmoor.sav")), std::string("\0\1\2\xFF\x0B", 5));
  const SavedGameMetadata again = Open("Quillmoor");
  EXPECT_EQ(again.totalTimePlayedMs, 60000);
  EXPECT_EQ(again.description, "Saved at: now");
  EXPECT_EQ(Read(again), bytes);
  // Nothing but the game, its metadata and no temporary files.
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    (void)entry;
    ++files;
  }
  EXPECT_EQ(files, 2u);
}

TEST_F(PlayGamesTest, OpenKeepsTheVersionPlayedLongestAndCommitsLandOnTheGamesOwnFile) {
  Version("Quillmoor", "own", R"({"playedTimeMillis": 300000})");
  Version("Quillmoor (conflicted copy)", "copy", R"({"playedTimeMillis": 540000})");
  Version("Quillmoor 2", "no metadata", nullptr);
  Version("Quillmoor (damaged)", "damaged metadata", "{not json");
  Version("Other", "another game", R"({"playedTimeMillis": 999999})");
  const SavedGameMetadata game = Open("Quillmoor");
  EXPECT_EQ(game.totalTimePlayedMs, 540000);
  const std::vector<uint8_t> copy = {'c', 'o', 'p', 'y'};
  EXPECT_EQ(Read(game), copy);
  service().CommitUpdate(game, 600000, "d", {'n', 'e', 'w'}, {});
  Settle();
  EXPECT_EQ(ReadFile(folder.File("Quillmoor.sav")), "new");
  EXPECT_EQ(ReadFile(folder.File("Quillmoor (conflicted copy).sav")), "copy");
  EXPECT_EQ(Open("Quillmoor").totalTimePlayedMs, 600000);
}

TEST_F(PlayGamesTest, RefusesUnsafeNamesAndCallsBeforeSignIn) {
  for (const char* name : {"", "../escape", "a/b", ".."})
    Open(name, SavedGameStatus::BadInputError);
  service().SignOut();
  Open("Quillmoor", SavedGameStatus::AuthenticationError);
}

TEST_F(PlayGamesTest, SignInFailsWhereTheFolderCannotBeMade) {
  ASSERT_TRUE(WriteFileAtomic(folder.File("plain-file"), "x"));
  service().SetFolder(folder.File("plain-file") + "/cloud");
  bool signedIn = true;
  std::string why;
  service().Authenticate(
      [&](bool ok, const std::string& message) { signedIn = ok, why = message; });
  Settle();
  EXPECT_FALSE(signedIn);
  EXPECT_NE(why.find("cannot be written"), std::string::npos);
  EXPECT_FALSE(service().IsAuthenticated());
}

TEST_F(PlayGamesTest, SignInClearsOnlyItsOwnInterruptedWrites) {
  for (const char* name : {"Quillmoor.sav.tmp-1-0", "Quillmoor.meta.json.tmp-1-1",
                           "leaderboard.json.tmp-2-0", "notes.txt.tmp-1-0", "Quillmoor.sav"})
    ASSERT_TRUE(WriteFileAtomic(folder.File(name), "x"));
  service().Authenticate({});
  Settle();
  EXPECT_FALSE(FileExists(folder.File("Quillmoor.sav.tmp-1-0")));
  EXPECT_FALSE(FileExists(folder.File("Quillmoor.meta.json.tmp-1-1")));
  EXPECT_FALSE(FileExists(folder.File("leaderboard.json.tmp-2-0")));
  EXPECT_TRUE(FileExists(folder.File("notes.txt.tmp-1-0")));
  EXPECT_TRUE(FileExists(folder.File("Quillmoor.sav")));
}

TEST_F(PlayGamesTest, TheLeaderboardKeepsTheBestScore) {
  for (int64_t score : {5000, 9000, 7000}) service().ReportScore(score, "board", {});
  LeaderboardScore loaded;
  bool found = false;
  service().LoadScore("board", [&](bool f, const LeaderboardScore& s) { found = f, loaded = s; });
  Settle();
  ASSERT_TRUE(found);
  EXPECT_EQ(loaded.best, 9000);
  EXPECT_EQ(loaded.last, 7000);
}

}  // namespace
}  // namespace qm
