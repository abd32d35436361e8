/*
 * Checks a saved-game and leaderboard service that keeps its data as files in one folder. Each
 * test gets a temporary folder and a signed-in service; it makes a call, lets Settle bring the
 * answer to this thread and compares the result with the files. Many tests write those files
 * directly, to imitate conflict copies, damage or interrupted writes. The service is a single
 * instance, so folder and sign-in carry over until they are set again.
 */
#include "platform/playgames/PlayGamesPlatform.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "TempDir.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/MainThread.h"

namespace qm {
namespace {

// Calls the service and runs its answer here, as the frame would.
class PlayGamesTest : public ::testing::Test {
 protected:
  // The folder is set before signing in, because sign-in is what tests that it can be written.
  void SetUp() override {
    service().SetFolder(folder.path());
    bool signedIn = false;
    service().Authenticate([&](bool ok, const std::string&) { signedIn = ok; });
    Settle();
    ASSERT_TRUE(signedIn);
  }
  void TearDown() override { service().SignOut(); }
  static PlayGamesPlatform& service() { return PlayGamesPlatform::Instance(); }
  // Flush comes first so that the answers are already in the main-thread queue when Drain runs it
  // once. Callbacks here refer to local variables, so Settle must run before those go out of
  // scope.
  static void Settle() {
    service().Flush();
    MainThreadQueue::Instance().Drain();
  }
  SavedGameMetadata Open(const std::string& name,
                         SavedGameStatus expected = SavedGameStatus::Success) {
    SavedGameMetadata opened;
    // Starts as an error, so an answer that never comes fails the check for Success.
    SavedGameStatus status = SavedGameStatus::InternalError;
    service().OpenWithAutomaticConflictResolution(
        name, [&](SavedGameStatus s, const SavedGameMetadata& m) { status = s, opened = m; });
    Settle();
    EXPECT_EQ(status, expected);
    return opened;
  }
  std::vector<uint8_t> Read(const SavedGameMetadata& game) {
    // Starts with one byte, so a read that is never answered does not pass for an empty game.
    std::vector<uint8_t> bytes{0xEE};
    service().ReadBinaryData(game, [&](SavedGameStatus s, const std::vector<uint8_t>& b) {
      EXPECT_EQ(s, SavedGameStatus::Success);
      bytes = b;
    });
    Settle();
    return bytes;
  }
  // Writes a version past the service. A null meta leaves out the metadata file.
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
  // A zero byte and 0xFF show that the data is handled as binary, not as text.
  const std::vector<uint8_t> bytes = {0, 1, 2, 0xFF, 0x0B};
  SavedGameStatus status = SavedGameStatus::InternalError;
  service().CommitUpdate(game, 60000, "Saved at: now", bytes,
                         [&](SavedGameStatus s, const SavedGameMetadata&) { status = s; });
  Settle();
  EXPECT_EQ(status, SavedGameStatus::Success);
  // The length is given because the literal begins with a zero byte.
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
  // The two are Quillmoor.sav and Quillmoor.meta.json.
  EXPECT_EQ(files, 2u);
}

TEST_F(PlayGamesTest, OpenKeepsTheVersionPlayedLongestAndCommitsLandOnTheGamesOwnFile) {
  // The copy wins with 540000 over 300000. Versions with missing or damaged metadata do not win,
  // and "Other" has the longest time but belongs to another game.
  Version("Quillmoor", "own", R"({"playedTimeMillis": 300000})");
  Version("Quillmoor (conflicted copy)", "copy", R"({"playedTimeMillis": 540000})");
  Version("Quillmoor 2", "no metadata", nullptr);
  Version("Quillmoor (damaged)", "damaged metadata", "{not json");
  Version("Other", "another game", R"({"playedTimeMillis": 999999})");
  const SavedGameMetadata game = Open("Quillmoor");
  EXPECT_EQ(game.totalTimePlayedMs, 540000);
  const std::vector<uint8_t> copy = {'c', 'o', 'p', 'y'};
  EXPECT_EQ(Read(game), copy);
  // The game was read from the copy, yet the commit goes to Quillmoor.sav. The empty callback is
  // allowed.
  service().CommitUpdate(game, 600000, "d", {'n', 'e', 'w'}, {});
  Settle();
  EXPECT_EQ(ReadFile(folder.File("Quillmoor.sav")), "new");
  EXPECT_EQ(ReadFile(folder.File("Quillmoor (conflicted copy).sav")), "copy");
  // The game's own file now has 600000 against the copy's 540000, so it is the one opened.
  EXPECT_EQ(Open("Quillmoor").totalTimePlayedMs, 600000);
}

TEST_F(PlayGamesTest, RefusesUnsafeNamesAndCallsBeforeSignIn) {
  // Done while still signed in, so the refusal comes from the name and not from the missing
  // sign-in.
  for (const char* name : {"", "../escape", "a/b", ".."})
    Open(name, SavedGameStatus::BadInputError);
  service().SignOut();
  Open("Quillmoor", SavedGameStatus::AuthenticationError);
}

TEST_F(PlayGamesTest, SignInFailsWhereTheFolderCannotBeMade) {
  ASSERT_TRUE(WriteFileAtomic(folder.File("plain-file"), "x"));
  // The parent is a regular file, so no folder can be made below it.
  service().SetFolder(folder.File("plain-file") + "/cloud");
  // Starts true, so only an answer can make the check below pass.
  bool signedIn = true;
  std::string why;
  service().Authenticate(
      [&](bool ok, const std::string& message) { signedIn = ok, why = message; });
  Settle();
  EXPECT_FALSE(signedIn);
  EXPECT_NE(why.find("cannot be written"), std::string::npos);
  EXPECT_FALSE(service().IsAuthenticated());
}

// Another copy of the app may share the folder and be in the middle of a write: a leftover of
// the service's own files goes when its writer is gone, or when nobody has touched it for a
// minute.
TEST_F(PlayGamesTest, SignInClearsOnlyItsOwnInterruptedWrites) {
  const std::string live = std::to_string(::getppid());  // a writer that is still running
  const std::string gone = "99999999";                   // past any process id
  struct Case {
    std::string file;
    bool old;
    bool removed;
  };
  // A leftover goes if its writer is gone or is this very process, or if it is old. A fresh one
  // from a running writer stays, as do one without a process number, one based on a foreign file
  // name, and the saved game itself.
  const Case cases[] = {
      {"Quillmoor.sav.tmp-" + gone + "-0", false, true},
      {"leaderboard.json.tmp-" + gone + "-1", false, true},
      {".signin-probe.tmp-" + std::to_string(::getpid()) + "-0", false, true},
      {"Quillmoor.meta.json.tmp-" + live + "-1", true, true},
      {".signin-probe.tmp-" + live + "-2", true, true},
      {"Quillmoor.sav.tmp-" + live + "-3", false, false},
      {".signin-probe.tmp-" + live + "-4", false, false},
      {"Quillmoor.sav.tmp-x-0", false, false},
      {"notes.txt.tmp-" + gone + "-0", true, false},
      {"Quillmoor.sav", true, false},
  };
  // Two minutes is clearly past the one-minute limit.
  const auto twoMinutesAgo =
      std::filesystem::file_time_type::clock::now() - std::chrono::minutes(2);
  for (const Case& c : cases) {
    ASSERT_TRUE(WriteFileAtomic(folder.File(c.file), "x"));
    if (c.old) std::filesystem::last_write_time(folder.File(c.file), twoMinutesAgo);
  }
  bool signedIn = false;
  // The sign-in in SetUp ran before these files existed, so this second one has to do the
  // clearing.
  service().Authenticate([&](bool ok, const std::string&) { signedIn = ok; });
  Settle();
  EXPECT_TRUE(signedIn);
  for (const Case& c : cases) EXPECT_EQ(FileExists(folder.File(c.file)), !c.removed) << c.file;
}

// The conflict copy chosen is the longest played of those the check can read; the rest stay.
TEST_F(PlayGamesTest, OpenPassesOverVersionsTheCheckCannotRead) {
  // Accepts only the bytes "ok". The reason is set every time but matters only when the result is
  // false.
  const PlayGamesPlatform::SaveCheck readsOk = [](const std::vector<uint8_t>& bytes,
                                                  std::string& why) {
    why = "not ok";
    return bytes == std::vector<uint8_t>{'o', 'k'};
  };
  auto open = [&](const PlayGamesPlatform::SaveCheck& check) {
    SavedGameMetadata opened;
    service().OpenWithAutomaticConflictResolution(
        "Quillmoor", [&](SavedGameStatus, const SavedGameMetadata& m) { opened = m; }, check);
    Settle();
    return opened.totalTimePlayedMs;
  };
  Version("Quillmoor", "ok", R"({"playedTimeMillis": 600000})");
  // The copy is empty but has the longer time, so it wins only where no check refuses it.
  Version("Quillmoor (conflicted copy)", "", R"({"playedTimeMillis": 900000})");
  EXPECT_EQ(open(readsOk), 600000);
  EXPECT_EQ(open({}), 900000);  // no check: the longest played
  const auto lines = Log::Recent();
  EXPECT_NE(std::find(lines.begin(), lines.end(),
                      "W: Play Games: Quillmoor (conflicted copy).sav cannot be read (not ok); it "
                      "is left as it is"),
            lines.end());
  EXPECT_EQ(ReadFile(folder.File("Quillmoor (conflicted copy).sav")), "");
  // None readable: the longest played, whose damage the caller then meets itself.
  Version("Quillmoor", "damaged", R"({"playedTimeMillis": 600000})");
  // Now the check refuses both versions, so the choice falls back to played time: 900000 against
  // 600000.
  EXPECT_EQ(open(readsOk), 900000);
}

TEST_F(PlayGamesTest, TheLeaderboardKeepsTheBestScore) {
  // Posted without waiting in between. They are handled in order, so 7000 ends up as the last
  // score although 9000 stays the best.
  for (int64_t score : {5000, 9000, 7000}) service().ReportScore(score, "board", {});
  LeaderboardScore loaded;
  bool found = false;
  service().LoadScore("board", [&](bool f, const LeaderboardScore& s) { found = f, loaded = s; });
  Settle();
  ASSERT_TRUE(found);
  EXPECT_EQ(loaded.best, 9000);
  EXPECT_EQ(loaded.last, 7000);
}

// A damaged field is read as missing: the rest of the entry is used and later posts go on.
TEST_F(PlayGamesTest, ADamagedLeaderboardEntryIsReadFieldByFieldAndPostsGoOn) {
  struct Case {
    const char* stored;
    bool foundBefore;
    int64_t bestBefore, lastBefore, bestAfter;
  };
  // In the first case "last" is no number, so the best score 7 stands in for it. A "lastPosted"
  // that is no string reads as empty. 18446744073709551615 does not fit an int64_t, so that best
  // score counts as missing and nothing is found.
  const Case cases[] = {
      {R"({"board":{"best":7,"last":"x"}})", true, 7, 7, 5000},
      {R"({"board":{"best":9000,"last":1,"lastPosted":17}})", true, 9000, 1, 9000},
      {R"({"board":{"best":"abc"}})", false, 0, 0, 5000},
      {R"({"board":{"best":18446744073709551615}})", false, 0, 0, 5000},
      {R"({"board":[1,2]})", false, 0, 0, 5000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    ASSERT_TRUE(WriteFileAtomic(folder.File("leaderboard.json"), c.stored));
    auto load = [&](bool& found) {
      LeaderboardScore loaded;
      service().LoadScore("board",
                          [&](bool f, const LeaderboardScore& s) { found = f, loaded = s; });
      Settle();
      return loaded;
    };
    // Starts as the opposite of what is expected, so a load that never answers fails.
    bool found = !c.foundBefore;
    const LeaderboardScore before = load(found);
    EXPECT_EQ(found, c.foundBefore);
    if (found) {
      EXPECT_EQ(before.best, c.bestBefore);
      EXPECT_EQ(before.last, c.lastBefore);
      EXPECT_EQ(before.lastPosted, "");
    }
    bool posted = false;
    service().ReportScore(5000, "board", [&](bool ok) { posted = ok; });
    Settle();
    EXPECT_TRUE(posted);
    const LeaderboardScore after = load(found);
    EXPECT_TRUE(found);
    // The best becomes the larger of the stored score and 5000: 7 gives way, 9000 stays, and an
    // unusable entry counts for nothing.
    EXPECT_EQ(after.best, c.bestAfter);
    EXPECT_EQ(after.last, 5000);
  }
}

}  // namespace
}  // namespace qm
