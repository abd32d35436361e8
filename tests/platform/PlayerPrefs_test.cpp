#include "platform/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/TempDir.h"

namespace qm {
namespace {

using testing::TempDir;

class PlayerPrefsTest : public ::testing::Test {
 protected:
  std::string StorePath() const { return dir_.File(PlayerPrefs::kFileName); }

  TempDir dir_;
};

TEST_F(PlayerPrefsTest, FirstRunIsEmptyAndReturnsDefaults) {
  PlayerPrefs prefs;
  ASSERT_TRUE(prefs.Open(dir_.path()));
  EXPECT_FALSE(prefs.HasKey("userChip"));
  EXPECT_EQ(prefs.GetInt("sound", 1), 1);
  EXPECT_EQ(prefs.GetString("UserName", "Guest"), "Guest");
}

TEST_F(PlayerPrefsTest, ChangesAreVisibleAtOnceBeforeAnySave) {
  PlayerPrefs prefs;
  ASSERT_TRUE(prefs.Open(dir_.path()));
  prefs.SetInt("sound", 0);
  prefs.SetString("UserName", "Ada");
  EXPECT_EQ(prefs.GetInt("sound", 1), 0);
  EXPECT_EQ(prefs.GetString("UserName"), "Ada");
  prefs.SetString("UserName", "Bea");
  EXPECT_EQ(prefs.GetString("UserName"), "Bea");
  prefs.DeleteKey("sound");
  EXPECT_FALSE(prefs.HasKey("sound"));
  EXPECT_EQ(prefs.GetInt("sound", 7), 7);
}

TEST_F(PlayerPrefsTest, ReadingAKeyAsTheOtherKindGivesTheDefault) {
  PlayerPrefs prefs;
  ASSERT_TRUE(prefs.Open(dir_.path()));
  prefs.SetInt("counter", 5);
  prefs.SetString("userChip", "50000");
  EXPECT_EQ(prefs.GetString("counter", "none"), "none");
  EXPECT_EQ(prefs.GetInt("userChip", -1), -1);
  EXPECT_TRUE(prefs.HasKey("counter"));
  EXPECT_TRUE(prefs.HasKey("userChip"));
}

TEST_F(PlayerPrefsTest, SecondRunSeesSavedValuesButNotUnsavedOnes) {
  {
    PlayerPrefs prefs;
    ASSERT_TRUE(prefs.Open(dir_.path()));
    prefs.SetInt("sound", 0);
    prefs.SetInt("big", -2147483647 - 1);
    prefs.SetString("userChip", "123");  // digits stay text, not a number
    prefs.SetString("binary", std::string("a\0b", 3));
    prefs.SetString("legacy", "gone soon");
    ASSERT_TRUE(prefs.Save());
    prefs.DeleteKey("legacy");
    prefs.SetString("UserName", "Ada");
    ASSERT_TRUE(prefs.Save());
    prefs.SetInt("sound", 1);         // changed after the last save
    prefs.SetString("late", "lost");  // never saved
  }
  PlayerPrefs reopened;
  ASSERT_TRUE(reopened.Open(dir_.path()));
  EXPECT_EQ(reopened.GetInt("sound", 9), 0);
  EXPECT_EQ(reopened.GetInt("big"), -2147483647 - 1);
  EXPECT_EQ(reopened.GetString("userChip"), "123");
  EXPECT_EQ(reopened.GetInt("userChip", -1), -1);
  EXPECT_EQ(reopened.GetString("binary"), std::string("a\0b", 3));
  EXPECT_EQ(reopened.GetString("UserName"), "Ada");
  EXPECT_FALSE(reopened.HasKey("legacy"));
  EXPECT_FALSE(reopened.HasKey("late"));
}

// Kinds this store never writes (another program's, an older version's) are kept as they were
// read, told apart in the log, and left in the file by saves of other keys.
TEST_F(PlayerPrefsTest, ValuesOfEveryKindAreReadAndLeftInTheFile) {
  struct Case {
    const char* literal;
    std::optional<int64_t> whole;
    const char* described;
  };
  const Case cases[] = {
      {"12", 12, "12"},
      {"1099511627776", 1099511627776, "1099511627776"},
      {"-9223372036854775808", INT64_MIN, "-9223372036854775808"},
      {"123456.0", 123456, "REAL 123456"},
      {"1.5", std::nullopt, "REAL 1.5"},
      {"1e300", INT64_MAX, "REAL 1.0000000000000001e+300"},
      {"'12'", std::nullopt, "\"12\""},
      {"X'00FF10'", std::nullopt, "BLOB of 3 bytes"},
      {"NULL", std::nullopt, "NULL"},
  };
  {
    PlayerPrefs prefs;
    ASSERT_TRUE(prefs.Open(dir_.path()));
  }
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(StorePath().c_str(), &db), SQLITE_OK);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string sql =
        "INSERT INTO prefs VALUES('k" + std::to_string(i) + "', " + cases[i].literal + ")";
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  PlayerPrefs prefs;
  ASSERT_TRUE(prefs.Open(dir_.path()));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const std::string key = "k" + std::to_string(i);
    SCOPED_TRACE(cases[i].literal);
    EXPECT_TRUE(prefs.HasKey(key));
    EXPECT_EQ(prefs.GetWholeNumber(key), cases[i].whole);
    EXPECT_EQ(prefs.Describe(key), cases[i].described);
  }
  EXPECT_EQ(prefs.Describe("absent"), "nothing");
  prefs.SetString("long", std::string(100, 'x'));
  EXPECT_EQ(prefs.Describe("long"), "\"" + std::string(40, 'x') + "...\" (100 bytes)");
  prefs.SetInt("other", 1);
  ASSERT_TRUE(prefs.Save());
  sqlite3_stmt* read = nullptr;
  ASSERT_EQ(
      sqlite3_prepare_v2(db, "SELECT quote(value) FROM prefs WHERE key = ?", -1, &read, nullptr),
      SQLITE_OK);
  for (size_t i = 3; i < std::size(cases); ++i) {
    const std::string key = "k" + std::to_string(i);
    sqlite3_bind_text(read, 1, key.c_str(), -1, SQLITE_TRANSIENT);
    ASSERT_EQ(sqlite3_step(read), SQLITE_ROW);
    std::string literal = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
    EXPECT_EQ(literal, cases[i].literal == std::string("1e300") ? "1.0e+300" : cases[i].literal);
    sqlite3_reset(read);
  }
  sqlite3_finalize(read);
  sqlite3_close(db);
}

TEST_F(PlayerPrefsTest, CloseDropsUnsavedChangesAndReopenReadsTheSavedState) {
  PlayerPrefs prefs;
  ASSERT_TRUE(prefs.Open(dir_.path()));
  prefs.SetString("kept", "yes");
  ASSERT_TRUE(prefs.Save());
  prefs.SetString("kept", "changed");
  prefs.Close();
  EXPECT_FALSE(prefs.isOpen());
  EXPECT_FALSE(prefs.HasKey("kept"));
  ASSERT_TRUE(prefs.Open(dir_.path()));
  EXPECT_EQ(prefs.GetString("kept"), "yes");
}

TEST_F(PlayerPrefsTest, FileThatIsNotADatabaseIsMovedAsideAndAFreshStoreIsUsed) {
  const std::string garbage(4096, '\x5a');
  ASSERT_TRUE(WriteFileAtomic(StorePath(), garbage));
  PlayerPrefs prefs;
  ASSERT_TRUE(prefs.Open(dir_.path()));
  EXPECT_FALSE(prefs.HasKey("anything"));
  EXPECT_NE(Log::Recent().back().find("moved it to " + StorePath() + ".corrupt-"),
            std::string::npos)
      << Log::Recent().back();

  int asideFiles = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir_.path())) {
    if (entry.path().filename().string().rfind("prefs.db.corrupt-", 0) == 0) {
      ++asideFiles;
      EXPECT_EQ(ReadFile(entry.path().string()), garbage);
    }
  }
  EXPECT_EQ(asideFiles, 1);

  prefs.SetInt("fresh", 1);
  ASSERT_TRUE(prefs.Save());
  PlayerPrefs reopened;
  ASSERT_TRUE(reopened.Open(dir_.path()));
  EXPECT_EQ(reopened.GetInt("fresh"), 1);
}

// Another connection holds the write lock: a commit must hand its changes over and return, and
// the store thread writes them once the lock goes.
TEST_F(PlayerPrefsTest, CommitDoesNotWaitForTheDisk) {
  PlayerPrefs prefs;
  ASSERT_TRUE(prefs.Open(dir_.path()));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(StorePath().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  prefs.SetString("userChip", "4321");
  prefs.Commit();
  EXPECT_EQ(prefs.GetString("userChip"), "4321");
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  prefs.WaitForWrites();
  PlayerPrefs reopened;
  ASSERT_TRUE(reopened.Open(dir_.path()));
  EXPECT_EQ(reopened.GetString("userChip"), "4321");
}

// Many commits in a row, and a deletion among them: the store ends as the last one left it.
TEST_F(PlayerPrefsTest, CommitsAreWrittenInOrder) {
  {
    PlayerPrefs prefs;
    ASSERT_TRUE(prefs.Open(dir_.path()));
    for (int n = 1; n <= 60; ++n) {
      prefs.SetInt("n", n);
      prefs.SetString("slot" + std::to_string(n % 3), std::to_string(n));
      if (n == 30) prefs.DeleteKey("early");
      if (n == 10) prefs.SetString("early", "x");
      prefs.Commit();
    }
    prefs.SetInt("uncommitted", 1);
  }  // closing writes what was committed and drops the rest
  PlayerPrefs reopened;
  ASSERT_TRUE(reopened.Open(dir_.path()));
  EXPECT_EQ(reopened.GetInt("n"), 60);
  EXPECT_EQ(reopened.GetString("slot0"), "60");
  EXPECT_EQ(reopened.GetString("slot1"), "58");
  EXPECT_EQ(reopened.GetString("slot2"), "59");
  EXPECT_FALSE(reopened.HasKey("early"));
  EXPECT_FALSE(reopened.HasKey("uncommitted"));
}

// Runs `body` in a child process made to meet a disk that cannot be written, and returns the
// child's exit status (0 when every check in it held). Tests run as root here, so the child drops
// to an unprivileged user for the read-only folder; a file-size limit stands in for a full disk.
enum class DiskTrouble { ReadOnlyFolder, Full };

int RunAgainstDisk(DiskTrouble trouble, const std::function<int()>& body) {
  pid_t child = fork();
  if (child == 0) {
    Log::SetEcho(false);
    if (trouble == DiskTrouble::ReadOnlyFolder) {
      if (getuid() == 0 && setuid(65534) != 0) _exit(90);
    } else {
      signal(SIGXFSZ, SIG_IGN);
      rlimit limit{1024, 1024};
      if (setrlimit(RLIMIT_FSIZE, &limit) != 0) _exit(91);
    }
    _exit(body());
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}

TEST_F(PlayerPrefsTest, StoreOnADiskThatCannotBeWrittenIsKeptAndRead) {
  for (DiskTrouble trouble : {DiskTrouble::ReadOnlyFolder, DiskTrouble::Full}) {
    SCOPED_TRACE(trouble == DiskTrouble::Full ? "full disk" : "read-only folder");
    TempDir dir;
    {
      PlayerPrefs prefs;
      ASSERT_TRUE(prefs.Open(dir.path()));
      prefs.SetString("UserName", "Ada");
      prefs.SetString("payload", std::string(3000, 'p'));
      ASSERT_TRUE(prefs.Save());
    }
    const auto original = ReadFile(dir.File(PlayerPrefs::kFileName));
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0555));
    const int status = RunAgainstDisk(trouble, [&] {
      PlayerPrefs prefs;
      if (!prefs.Open(dir.path())) return 1;
      if (!prefs.isReadOnly()) return 2;
      if (prefs.GetString("UserName") != "Ada") return 3;
      prefs.SetString("UserName", "Bea");
      if (prefs.Save()) return 4;
      if (prefs.GetString("UserName") != "Bea") return 5;
      const std::string said = Log::Recent().empty() ? "" : Log::Recent().back();
      return said.find("cannot write store") != std::string::npos ? 0 : 6;
    });
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(dir.File(PlayerPrefs::kFileName)), original);
    for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
      EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos);
    PlayerPrefs reopened;
    ASSERT_TRUE(reopened.Open(dir.path()));
    EXPECT_FALSE(reopened.isReadOnly());
    EXPECT_EQ(reopened.GetString("UserName"), "Ada");
  }
}

// What another connection finds in the store file for a key: only what was committed to disk.
std::string OnDisk(const std::string& path, const char* key) {
  sqlite3* db = nullptr;
  sqlite3_stmt* read = nullptr;
  std::string value;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_busy_timeout(db, 1000);
  if (sqlite3_prepare_v2(db, "SELECT value FROM prefs WHERE key = ?", -1, &read, nullptr) ==
      SQLITE_OK) {
    sqlite3_bind_text(read, 1, key, -1, SQLITE_STATIC);
    if (sqlite3_step(read) == SQLITE_ROW)
      value = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
  }
  sqlite3_finalize(read);
  sqlite3_close(db);
  return value;
}

// Polls until `holds` or about ten seconds have passed.
bool Eventually(const std::function<bool()>& holds) {
  for (int i = 0; i < 1000; ++i) {
    if (holds()) return true;
    usleep(10 * 1000);
  }
  return holds();
}

// Another program takes the store's lock in the middle of a run: saves go on without waiting
// for it, what they could not write is kept, and the store writes it by itself once the lock
// goes, with no commit after.
TEST_F(PlayerPrefsTest, WritesThatMeetALockAreWrittenOnceItGoes) {
  PlayerPrefs prefs;
  ASSERT_TRUE(prefs.Open(dir_.path()));
  prefs.SetString("userChip", "100");
  ASSERT_TRUE(prefs.Save());
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(StorePath().c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  prefs.SetString("userChip", "200");
  EXPECT_FALSE(prefs.Save());
  ASSERT_TRUE(Eventually([&] { return !prefs.writeTrouble().empty(); }));
  EXPECT_EQ(prefs.writeTrouble(), "another program is using the saved data");
  prefs.SetString("late", "committed later");
  prefs.Commit();
  prefs.SetString("userChip", "300");
  prefs.SetInt("robots", 7);
  EXPECT_FALSE(prefs.Save());
  EXPECT_EQ(prefs.GetString("userChip"), "300");
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  EXPECT_TRUE(Eventually([&] { return OnDisk(StorePath(), "userChip") == "300"; }));
  EXPECT_EQ(OnDisk(StorePath(), "robots"), "7");
  EXPECT_EQ(OnDisk(StorePath(), "late"), "committed later");
  EXPECT_TRUE(Eventually([&] { return prefs.writeTrouble().empty(); }));
  prefs.SetString("userChip", "400");
  EXPECT_TRUE(prefs.Save());
  EXPECT_EQ(OnDisk(StorePath(), "userChip"), "400");
}

// A store another program holds locked at start cannot be read: the run's values stay in memory
// and never reach the file; once the lock goes the store reads it on its own thread, and taking
// it over puts the file's values in place of the run's and writes as normal from then on.
TEST_F(PlayerPrefsTest, AStoreLockedAtStartIsReadOnceTheLockGoesAndTakenOverWhole) {
  {
    PlayerPrefs prefs;
    ASSERT_TRUE(prefs.Open(dir_.path()));
    prefs.SetString("UserName", "Ada");
    ASSERT_TRUE(prefs.Save());
  }
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(StorePath().c_str(), &other), SQLITE_OK);
  for (const char* step : {"PRAGMA locking_mode=EXCLUSIVE", "BEGIN EXCLUSIVE",
                           "UPDATE prefs SET value = value WHERE key = 'UserName'"})
    ASSERT_EQ(sqlite3_exec(other, step, nullptr, nullptr, nullptr), SQLITE_OK) << step;
  PlayerPrefs prefs;
  EXPECT_FALSE(prefs.Open(dir_.path()));
  EXPECT_TRUE(prefs.keepsTrying());
  EXPECT_FALSE(prefs.TakeOverReopened()) << "nothing is read while the lock is held";
  prefs.SetString("UserName", "Guest");
  prefs.SetString("fresh", "yes");
  prefs.Save();
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  ASSERT_TRUE(Eventually([&] { return prefs.reopenedReady(); }));
  EXPECT_EQ(OnDisk(StorePath(), "UserName"), "Ada") << "the run's values never reach the file";
  EXPECT_EQ(prefs.GetString("UserName"), "Guest") << "the run's values stand until taken over";
  ASSERT_TRUE(prefs.TakeOverReopened());
  EXPECT_EQ(prefs.GetString("UserName"), "Ada");
  EXPECT_FALSE(prefs.HasKey("fresh"));
  EXPECT_TRUE(prefs.writeTrouble().empty());
  prefs.SetString("UserName", "Bea");
  EXPECT_TRUE(prefs.Save());
  EXPECT_TRUE(prefs.everWritable());
  EXPECT_EQ(OnDisk(StorePath(), "UserName"), "Bea");
  EXPECT_EQ(OnDisk(StorePath(), "fresh"), "");
}

// A disk full at start: the store is read as it stands; once there is room again it takes over
// writing, the changes of the run included. The child raises its own file-size limit again as
// the room coming back.
TEST_F(PlayerPrefsTest, AStoreFullAtStartIsTakenOverOnceThereIsRoom) {
  {
    PlayerPrefs prefs;
    ASSERT_TRUE(prefs.Open(dir_.path()));
    prefs.SetString("UserName", "Ada");
    prefs.SetString("payload", std::string(3000, 'p'));
    ASSERT_TRUE(prefs.Save());
  }
  const std::string folder = dir_.path();
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    Log::SetEcho(false);
    signal(SIGXFSZ, SIG_IGN);
    rlimit full{1024, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &full) != 0) _exit(91);
    PlayerPrefs prefs;
    if (!prefs.Open(folder)) _exit(1);
    if (prefs.GetString("UserName") != "Ada") _exit(2);
    if (prefs.everWritable() || prefs.writeTrouble().empty()) _exit(3);
    prefs.SetString("UserName", "Bea");
    prefs.SetString("payload", std::string(3000, 'q'));
    if (prefs.Save()) _exit(4);
    rlimit room{RLIM_INFINITY, RLIM_INFINITY};
    if (setrlimit(RLIMIT_FSIZE, &room) != 0) _exit(92);
    if (!Eventually([&] { return prefs.writeTrouble().empty(); })) _exit(5);
    if (!prefs.everWritable() || prefs.isReadOnly()) _exit(6);
    prefs.SetString("after", "yes");
    _exit(prefs.Save() ? 0 : 7);
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  PlayerPrefs reopened;
  ASSERT_TRUE(reopened.Open(dir_.path()));
  EXPECT_EQ(reopened.GetString("UserName"), "Bea");
  EXPECT_EQ(reopened.GetString("payload"), std::string(3000, 'q'));
  EXPECT_EQ(reopened.GetString("after"), "yes");
}

TEST_F(PlayerPrefsTest, StoreThatFailsItsIntegrityCheckIsMovedAside) {
  {
    PlayerPrefs prefs;
    ASSERT_TRUE(prefs.Open(dir_.path()));
    for (int i = 0; i < 200; ++i) prefs.SetString("key" + std::to_string(i), std::string(200, 'v'));
    ASSERT_TRUE(prefs.Save());
  }
  // The header stays whole, so the file still opens as a database; a page of the table does not.
  auto bytes = ReadFile(StorePath());
  ASSERT_TRUE(bytes && bytes->size() > 3 * 4096);
  for (size_t i = 2 * 4096 + 8; i < 3 * 4096; ++i) (*bytes)[i] = '\xff';
  ASSERT_TRUE(WriteFileAtomic(StorePath(), *bytes));
  PlayerPrefs prefs;
  ASSERT_TRUE(prefs.Open(dir_.path()));
  EXPECT_FALSE(prefs.HasKey("key1"));
  EXPECT_NE(Log::Recent().back().find("moved it to"), std::string::npos) << Log::Recent().back();
}

TEST_F(PlayerPrefsTest, StoreThatCannotBeCreatedStillWorksInMemory) {
  PlayerPrefs prefs;
  EXPECT_FALSE(prefs.Open(dir_.File("no/such/folder")));
  prefs.SetInt("sound", 0);
  EXPECT_EQ(prefs.GetInt("sound", 1), 0);
  EXPECT_FALSE(prefs.Save());
}

TEST_F(PlayerPrefsTest, ProcessWideInstanceIsOneObject) {
  EXPECT_EQ(&PlayerPrefs::Instance(), &PlayerPrefs::Instance());
  ASSERT_TRUE(PlayerPrefs::Instance().Open(dir_.path()));
  PlayerPrefs::Instance().SetString("session", "1");
  EXPECT_EQ(PlayerPrefs::Instance().GetString("session"), "1");
  PlayerPrefs::Instance().Close();
}

// A child saves "a" and "b" to the same counter over and over, with a payload of several pages
// whose key sorts between them, and reports each finished save through a pipe; the parent kills it
// with SIGKILL at varying points. Whatever the moment, the store must open cleanly holding one
// whole save: the last one reported, or the one that was committing when the kill came.
TEST_F(PlayerPrefsTest, KillDuringSavesLeavesOneWholeSave) {
  const std::string folder = dir_.path();
  int lastReported = 0;
  for (int round = 0; round < 24; ++round) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(fds[0]);
      Log::SetEcho(false);
      PlayerPrefs prefs;
      if (!prefs.Open(folder)) _exit(3);
      for (int counter = prefs.GetInt("a") + 1;; ++counter) {
        prefs.SetInt("a", counter);
        prefs.SetString("a_payload", std::string(20000, static_cast<char>('a' + counter % 26)));
        prefs.SetInt("b", counter);
        if (!prefs.Save()) _exit(4);
        if (write(fds[1], &counter, sizeof counter) != sizeof counter) _exit(5);
      }
    }
    close(fds[1]);
    const int savesBeforeKill = 3 + round % 5;
    int counter = 0;
    for (int i = 0; i < savesBeforeKill; ++i) {
      ASSERT_EQ(read(fds[0], &counter, sizeof counter), static_cast<ssize_t>(sizeof counter));
    }
    usleep(static_cast<useconds_t>(round * 97 % 1500));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child ended on its own with status " << status;
    while (read(fds[0], &counter, sizeof counter) == sizeof counter) {
    }
    close(fds[0]);
    lastReported = counter;

    PlayerPrefs prefs;
    ASSERT_TRUE(prefs.Open(folder));
    const int a = prefs.GetInt("a", -1);
    EXPECT_EQ(a, prefs.GetInt("b", -2)) << "round " << round;
    EXPECT_TRUE(a == lastReported || a == lastReported + 1)
        << "round " << round << ": a=" << a << " last reported " << lastReported;
    EXPECT_EQ(prefs.GetString("a_payload"), std::string(20000, static_cast<char>('a' + a % 26)));
  }
  EXPECT_GT(lastReported, 24 * 3);
}

}  // namespace
}  // namespace qm
