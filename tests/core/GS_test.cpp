#include "core/state/GS.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>

#include "core/state/ChipLedger.h"
#include "core/state/StoredLimits.h"
#include "core/state/StoredRecords.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/ToastHelper.h"
#include "support/AppWorld.h"
#include "support/StoreReader.h"

namespace {

// A World holding only the game state, as the splash scene makes it.
class GameStateTest : public testsupport::AppWorldTest {
 protected:
  void SetUp() override {
    AppWorldTest::SetUp();
    for (const char* table : {"GinPlaying", "HazariPlaying"})
      if (!qm::World::HasScene(table)) qm::World::RegisterScene(table, [](qm::Node&) {});
  }

  GS& StartApp() {
    StartWorld().sceneRoot().CreateChild("GS").AddComponent<GS>();
    Step();  // first active: deck and load
    return *GS::Inst;
  }

  // Quits the app, then reopens the store as a new run would.
  void RestartStore() {
    StopWorld();
    Prefs().Close();
    Prefs().Open(qm::Paths::DataDir());
  }
};

TEST_F(GameStateTest, FirstRunStartsAsGuestWithTheShippedRoster) {
  GS& gs = StartApp();
  EXPECT_EQ(GS::Inst, &gs);
  EXPECT_EQ(gs.myProfile.UserName, "Guest");
  EXPECT_EQ(gs.myProfile.userChip, 50000);
  EXPECT_EQ(gs.myProfile.totalPlay(), 0);
  EXPECT_EQ(gs.ROBODetails.RoboPlayerDetails.size(), 16u);
  EXPECT_TRUE(gs.isSoundOn);
  EXPECT_TRUE(gs.isVibrateOn);
  EXPECT_EQ(gs.currentLevel, 1);
  EXPECT_TRUE(gs.isFirstInQuest);
  EXPECT_EQ(gs.totalCards.size(), 52u);
  EXPECT_TRUE(qm::FileExists(gs.tempProfilePath));
  EXPECT_TRUE(qm::FileExists(gs.GameIconPath));
  EXPECT_EQ(gs.profilePic, gs.AvatarList[0]);
  EXPECT_EQ(gs.myProfile.profileUrl, gs.tempProfilePath);
}

TEST_F(GameStateTest, QuittingStoresStateThatTheNextRunReads) {
  GS& first = StartApp();
  first.myProfile.userChip = 123456;
  first.myProfile.ginWin = 3;
  first.isSoundOn = false;
  first.ROBODetails.RoboPlayerDetails[0]->chip = 42;
  int32_t firstRobot = first.ROBODetails.RoboPlayerDetails[0]->userId;
  RestartStore();
  EXPECT_EQ(Prefs().GetString("version"), "1.0");
  GS& second = StartApp();
  EXPECT_EQ(second.myProfile.userChip, 123456);
  EXPECT_EQ(second.myProfile.ginWin, 3);
  EXPECT_FALSE(second.isSoundOn);
  EXPECT_EQ(second.ROBODetails.RoboPlayerDetails[0]->userId, firstRobot);
  EXPECT_EQ(second.ROBODetails.RoboPlayerDetails[0]->chip, 42);
  // The second run shows the stored picture file, not the built-in avatar.
  ASSERT_TRUE(second.profilePic);
  EXPECT_NE(second.profilePic, second.AvatarList[0]);
  EXPECT_FLOAT_EQ(second.version, 1.0f);
}

TEST_F(GameStateTest, LegacyProfileKeyIsReadOnceAndReplaced) {
  PlayerDetail legacy;
  legacy.UserName = "Old Timer";
  legacy.userChip = 777;
  Prefs().SetString("myProfile", qm::ToJsonText(legacy));
  Prefs().Save();
  GS& gs = StartApp();
  EXPECT_EQ(gs.myProfile.UserName, "Old Timer");
  EXPECT_EQ(gs.myProfile.userChip, 777);
  EXPECT_FALSE(Prefs().HasKey("myProfile"));
  RestartStore();
  EXPECT_EQ(Prefs().GetString("UserName"), "Old Timer");
  EXPECT_EQ(Prefs().GetString("userChip"), "777");
}

// A kill before the first pause: nothing but what the start wrote itself is in the store.
TEST_F(GameStateTest, LegacyProfileSurvivesAKillBeforeTheFirstSave) {
  PlayerDetail legacy;
  legacy.UserName = "Legacy";
  legacy.userChip = 777777;
  legacy.ginWin = 4;
  Prefs().SetString("myProfile", qm::ToJsonText(legacy));
  Prefs().Save();
  StartApp();
  Prefs().Close();
  Prefs().Open(qm::Paths::DataDir());
  EXPECT_FALSE(Prefs().HasKey("myProfile"));
  EXPECT_EQ(Prefs().GetString("UserName"), "Legacy");
  EXPECT_EQ(Prefs().GetString("userChip"), "777777");
  EXPECT_EQ(Prefs().GetInt("ginWin"), 4);
}

TEST_F(GameStateTest, MoneyEventIsStoredWithoutAPauseOrQuit) {
  GS& gs = StartApp();
  const RobotPtr& first = gs.ROBODetails.RoboPlayerDetails.front();
  const int robotId = first->userId;
  ChipLedger::Record(gs, MoneyEvent(MoneyKind::Payout)
                             .User(43210 - gs.myProfile.userChip)
                             .Robot(first, 99 - first->chip));
  gs.myProfile.userChip = 1;  // changed after the event, never committed
  Prefs().WaitForWrites();
  Prefs().Close();  // as a kill would leave it: no quit, no save
  Prefs().Open(qm::Paths::DataDir());
  EXPECT_EQ(Prefs().GetString("userChip"), "43210");
  auto roster = RosterFromJson(Prefs().GetString("robots"));
  ASSERT_TRUE(roster);
  bool found = false;
  for (const auto& robot : roster->RoboPlayerDetails) {
    if (robot && robot->userId == robotId) {
      found = true;
      EXPECT_EQ(robot->chip, 99);
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(GameStateTest, AMoneyEventIsInTheFileBeforeTheFrameGoesOn) {
  GS& gs = StartApp();
  gs.SaveData();
  testsupport::StoreReader reader;  // opened first, so the look below takes microseconds
  ASSERT_NE(reader.Value("userChip"), "");
  ChipLedger::Credit(gs, MoneyKind::QuestBonus, 43210 - gs.myProfile.userChip);
  // No wait: the screen may show the new chips from here on, and a kill may come at once.
  EXPECT_EQ(reader.Value("userChip"), "43210");
}

// What the store file holds for a key, as an SQL literal ('text', 12, 1.5, X'01', NULL), or "" for
// no row. Another connection, so it sees only what was committed.
std::string InFile(const std::string& key) {
  const std::string path = qm::Paths::Join(qm::Paths::DataDir(), "prefs.db");
  sqlite3* db = nullptr;
  sqlite3_stmt* read = nullptr;
  sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
  sqlite3_prepare_v2(db, "SELECT quote(value) FROM prefs WHERE key = ?", -1, &read, nullptr);
  sqlite3_bind_text(read, 1, key.c_str(), -1, SQLITE_TRANSIENT);
  std::string literal;
  if (sqlite3_step(read) == SQLITE_ROW)
    literal = reinterpret_cast<const char*>(sqlite3_column_text(read, 0));
  sqlite3_finalize(read);
  sqlite3_close(db);
  return literal;
}

// Whether a warning since `from` (an index into the recent log) names the key.
bool WarnedAbout(size_t from, const std::string& key) {
  const auto lines = qm::Log::Recent();
  for (size_t i = from; i < lines.size(); ++i)
    if (lines[i].rfind("W: Stored " + key + " ", 0) == 0) return true;
  return false;
}

// The store file as another program, or another version, could have left it: each value an SQL
// literal, or nullptr to remove the key.
void StoreRaw(std::initializer_list<std::pair<const char*, const char*>> rows) {
  qm::PlayerPrefs::Instance().Close();
  const std::string path = qm::Paths::Join(qm::Paths::DataDir(), "prefs.db");
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  for (const auto& [key, literal] : rows) {
    const std::string sql = literal
                                ? std::string("INSERT OR REPLACE INTO prefs(key, value) VALUES('") +
                                      key + "', " + literal + ")"
                                : std::string("DELETE FROM prefs WHERE key = '") + key + "'";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sql;
  }
  sqlite3_close(db);
  qm::PlayerPrefs::Instance().Open(qm::Paths::DataDir());
}

// One bad value costs only itself: the healthy keys beside it are read and kept, and what the
// game cannot read stays in the file until the player's value changes.
TEST_F(GameStateTest, EachStoredChipValueStandsAlone) {
  struct Case {
    const char* stored;  // SQL literal, nullptr for no key
    int64_t chips;
    bool warns;
    const char* inFileAfterQuit;
  };
  const std::string cap = "'" + std::to_string(limits::kMaxChips) + "'";
  const Case cases[] = {
      {"'123456'", 123456, false, "'123456'"},
      {"123456.0", 123456, false, "'123456'"},  // an integer count stored as REAL
      {"1099511627776", 1099511627776, false, "'1099511627776'"},  // 2^40
      {"123456.5", 50000, true, "123456.5"},
      {"X'0102'", 50000, true, "X'0102'"},
      {"NULL", 50000, true, "NULL"},
      {"' 123456'", 50000, true, "' 123456'"},
      {"'+123456'", 50000, true, "'+123456'"},
      {"'1e6'", 50000, true, "'1e6'"},
      {"'abc'", 50000, true, "'abc'"},
      {nullptr, 50000, false, "'50000'"},
      {"'1000000000000500'", limits::kMaxChips, true, cap.c_str()},  // above the cap: the cap
      {"4611686018427387904", limits::kMaxChips, true, cap.c_str()},
      {"1e300", limits::kMaxChips, true, cap.c_str()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "no userChip");
    StoreRaw({{"UserName", "'Rae'"}, {"ginPlay", "7"}, {"hazariWin", "3"}, {"userChip", c.stored}});
    const size_t logFrom = qm::Log::Recent().size();
    GS& gs = StartApp();
    EXPECT_EQ(gs.myProfile.userChip, c.chips);
    EXPECT_EQ(gs.myProfile.UserName, "Rae");
    EXPECT_EQ(gs.myProfile.ginPlay, 7);
    EXPECT_EQ(gs.myProfile.hazariWin, 3);
    EXPECT_EQ(WarnedAbout(logFrom, "userChip"), c.warns);
    RestartStore();  // the quit saves
    EXPECT_EQ(InFile("userChip"), c.inFileAfterQuit);
    EXPECT_EQ(InFile("UserName"), "'Rae'");
    EXPECT_EQ(InFile("ginPlay"), "7");
    EXPECT_EQ(InFile("hazariWin"), "3");
  }
}

TEST_F(GameStateTest, EachOtherStoredValueStandsAlone) {
  StoreRaw({{"userChip", "'777'"},
            {"UserName", "X'00'"},
            {"ginPlay", "'lots'"},
            {"straightWin", "1099511627776"},
            {"hazariLoss", "-2"},
            {"hazariWin", "3"},
            {"sound", "0.5"},
            {"robots", "'{not json'"},
            {"Quest", "42"},
            {"currentLevel", "'7'"},
            {"CurrentLevelChips", "'lots'"}});
  const size_t logFrom = qm::Log::Recent().size();
  GS& gs = StartApp();
  EXPECT_EQ(gs.myProfile.userChip, 777);
  EXPECT_EQ(gs.myProfile.hazariWin, 3);
  EXPECT_EQ(gs.currentLevel, 7);
  EXPECT_EQ(gs.myProfile.UserName, "Guest");
  EXPECT_EQ(gs.myProfile.ginPlay, 0);
  EXPECT_EQ(gs.myProfile.straightWin, 0);
  EXPECT_EQ(gs.myProfile.hazariLoss, 0);
  EXPECT_TRUE(gs.isSoundOn);
  EXPECT_EQ(gs.ROBODetails.RoboPlayerDetails.size(), 16u);
  EXPECT_EQ(gs.CurrentLevelChips, 0);
  const std::pair<const char*, const char*> unread[] = {{"UserName", "X'00'"},
                                                        {"ginPlay", "'lots'"},
                                                        {"straightWin", "1099511627776"},
                                                        {"hazariLoss", "-2"},
                                                        {"sound", "0.5"},
                                                        {"robots", "'{not json'"},
                                                        {"Quest", "42"},
                                                        {"CurrentLevelChips", "'lots'"}};
  for (const auto& [key, literal] : unread) EXPECT_TRUE(WarnedAbout(logFrom, key)) << key;
  EXPECT_FALSE(WarnedAbout(logFrom, "hazariWin"));
  RestartStore();
  for (const auto& [key, literal] : unread) EXPECT_EQ(InFile(key), literal) << key;
  EXPECT_EQ(InFile("userChip"), "'777'");
  EXPECT_EQ(InFile("hazariWin"), "3");
}

// The player's own change replaces what could not be read; until then every save passes it over.
TEST_F(GameStateTest, AnUnreadValueIsWrittenOnceThePlayerChangesIt) {
  StoreRaw({{"userChip", "'abc'"}, {"ginPlay", "'lots'"}, {"robots", "'{not json'"}});
  GS& gs = StartApp();
  gs.SaveData();
  EXPECT_EQ(InFile("userChip"), "'abc'");
  ChipLedger::Record(gs, MoneyEvent(MoneyKind::Boot)
                             .User(-500)
                             .Count(&PlayerDetail::ginPlay)
                             .Robot(gs.ROBODetails.RoboPlayerDetails[0], -500));
  EXPECT_EQ(InFile("userChip"), "'49500'");
  EXPECT_EQ(InFile("ginPlay"), "1");
  auto roster = RosterFromJson(Prefs().GetString("robots"));
  ASSERT_TRUE(roster);
  EXPECT_EQ(roster->RoboPlayerDetails.size(), 16u);
  // Back at the value it fell back to, it is still the player's own now.
  ChipLedger::Credit(gs, MoneyKind::QuestBonus, 500);
  EXPECT_EQ(InFile("userChip"), "'50000'");
}

// An older version's whole-profile key that cannot be read costs nothing of the per-key profile.
TEST_F(GameStateTest, AnUnreadableLegacyProfileLeavesThePerKeyProfileAlone) {
  for (const char* legacy : {"'garbage{'", "'[1,2]'", "X'7B7D'"}) {
    SCOPED_TRACE(legacy);
    StoreRaw(
        {{"myProfile", legacy}, {"UserName", "'Rae'"}, {"userChip", "'123'"}, {"ginWin", "4"}});
    const size_t logFrom = qm::Log::Recent().size();
    GS& gs = StartApp();
    EXPECT_EQ(gs.myProfile.UserName, "Rae");
    EXPECT_EQ(gs.myProfile.userChip, 123);
    EXPECT_EQ(gs.myProfile.ginWin, 4);
    EXPECT_TRUE(WarnedAbout(logFrom, "myProfile"));
    RestartStore();
    EXPECT_EQ(InFile("UserName"), "'Rae'");
    EXPECT_EQ(InFile("userChip"), "'123'");
    EXPECT_EQ(InFile("myProfile"), legacy);
  }
}

// The default picture goes only where there is none: a store without robots says nothing about
// the player's own picture.
TEST_F(GameStateTest, AMissingRosterKeepsThePlayersOwnPicture) {
  const std::string picture = qm::Paths::Join(qm::Paths::DataDir(), "profilepic.png");
  {
    GS& gs = StartApp();
    gs.myProfile.UserName = "Rae";
  }
  RestartStore();
  const std::string own = "the player's own picture bytes";
  ASSERT_TRUE(qm::WriteFileAtomic(picture, own));
  StoreRaw({{"robots", nullptr}});
  GS& gs = StartApp();
  EXPECT_EQ(gs.myProfile.UserName, "Rae");
  EXPECT_EQ(gs.ROBODetails.RoboPlayerDetails.size(), 16u);
  EXPECT_EQ(qm::ReadFile(picture), own);
}

TEST_F(GameStateTest, DamagedValuesFallBack) {
  Prefs().SetString("userChip", "abc");
  Prefs().SetString("UserName", "Rae");
  Prefs().SetString("robots", "{not json");
  Prefs().SetString("currentLevel", "7");
  Prefs().SetString("CurrentLevelChips", "lots");
  Prefs().Save();
  GS& gs = StartApp();
  EXPECT_EQ(gs.myProfile.userChip, 50000);
  EXPECT_EQ(gs.myProfile.UserName, "Rae");
  EXPECT_EQ(gs.ROBODetails.RoboPlayerDetails.size(), 16u);
  EXPECT_EQ(gs.currentLevel, 7);
  EXPECT_EQ(gs.CurrentLevelChips, 0);
}

// Values of the wrong kind keep what they mean; values beyond their range are not used; names are
// cut to what the screens show. A null robot once crashed the first table.
TEST_F(GameStateTest, StoredValuesOfTheWrongKindOrRangeKeepTheGameWhole) {
  Prefs().SetInt("userChip", 123456);  // an int where text is expected
  Prefs().SetString("UserName", std::string(10 << 20, 'N'));
  Prefs().SetString("ginPlay", "12");
  Prefs().SetInt("ginWin", 2147483647);
  Prefs().SetString("currentLevel", "99999999999");
  Prefs().SetString("CurrentLevelChips", "9223372036854775807");
  Prefs().SetString("Quest", R"({"DailyQuest":[{"id":1,"Name":")" + std::string(1 << 20, 'q') +
                                 R"("}],"MilestoneQuest":[]})");
  Prefs().SetString("robots", R"({"RoboPlayerDetails":[null,{"userId":3,"username":"Ok","chip":)"
                              R"(900000},{"userId":4,"chip":1e82}]})");
  Prefs().Save();
  GS& gs = StartApp();
  EXPECT_EQ(gs.myProfile.userChip, 123456);
  EXPECT_EQ(gs.myProfile.UserName, std::string(limits::kMaxNameLength, 'N'));
  EXPECT_EQ(gs.myProfile.ginPlay, 12);
  EXPECT_EQ(gs.myProfile.ginWin, 2147483647);
  EXPECT_EQ(gs.currentLevel, 1);
  EXPECT_EQ(gs.CurrentLevelChips, limits::kMaxChips);
  ASSERT_EQ(gs.ROBODetails.RoboPlayerDetails.size(), 1u);
  EXPECT_EQ(gs.ROBODetails.RoboPlayerDetails[0]->chip, 900000);
  ASSERT_FALSE(gs.DailyQuests.empty());
  EXPECT_EQ(gs.DailyQuests[0].Name, std::string(limits::kMaxTitleLength, 'q'));
}

// Another program takes the store's lock during play: the money save does not wait on it, the
// player is told once, and the chips reach the file by themselves once the lock goes.
TEST_F(GameStateTest, ALockTakenDuringPlayIsToldOnceAndItsMoneyWrittenWhenItGoes) {
  GS& gs = StartApp();
  gs.SaveData();
  const std::string path = qm::Paths::Join(qm::Paths::DataDir(), "prefs.db");
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  auto told = [] {
    const auto toasts = ToastHelper::Recent();
    return std::count_if(toasts.begin(), toasts.end(), [](const std::string& toast) {
      return toast.rfind("Progress cannot be saved now: another program is using", 0) == 0;
    });
  };
  gs.myProfile.userChip = 43210;
  gs.SaveData();
  gs.myProfile.userChip = 43211;
  gs.SaveData();
  EXPECT_EQ(told(), 1);
  ASSERT_EQ(sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);
  bool written = false;
  for (int i = 0; i < 1000 && !written; ++i) {
    written = InFile("userChip") == "'43211'";
    if (!written) usleep(10 * 1000);
  }
  EXPECT_TRUE(written);
}

TEST_F(GameStateTest, OpeningATableSeatsDistinctRobotsThatCanPay) {
  GS& gs = StartApp();
  for (auto [mode, players] : {std::pair{GameMode::ginrummy, 3}, {GameMode::hazari, 4}}) {
    gs._gameMode = mode;
    gs.totalPlayer = players;
    gs.boot_amount = 500000;
    gs.LoadPlayScene();
    ASSERT_EQ(gs.roboDetails.size(), static_cast<size_t>(players - 1));
    std::set<int32_t> ids;
    for (const auto& seat : gs.roboDetails) {
      EXPECT_GT(seat->_detail->chip, 5 * gs.boot_amount);
      ids.insert(seat->_detail->userId);
      EXPECT_TRUE(seat->playerProPic);
    }
    EXPECT_EQ(ids.size(), gs.roboDetails.size());
  }
  EXPECT_EQ(gs.myProfile.ginPlay, 1);
  EXPECT_EQ(gs.myProfile.hazariPlay, 1);
  EXPECT_EQ(gs.gin_boot_amount, 500000);
}

// Even the shipped roster cannot pay (a damaged copy of it): the table stays closed instead of
// opening with empty seats.
TEST_F(GameStateTest, ATableNoRobotsCanPayForIsNotOpened) {
  GS& gs = StartApp();
  gs.BaseXmlFile = R"([{"id":1,"un":"Poor","chip":100},{"id":2,"un":"Poorer","chip":50}])";
  gs.ReInitRobot();
  gs._gameMode = GameMode::ginrummy;
  gs.totalPlayer = 3;
  gs.boot_amount = 500;
  EXPECT_FALSE(gs.LoadPlayScene());
  EXPECT_TRUE(gs.roboDetails.empty());
  EXPECT_EQ(gs.myProfile.ginPlay, 0);
  Step();
  EXPECT_NE(qm::World::Current().sceneName(), "GinPlaying");
}

TEST_F(GameStateTest, ReplayKeepsRobotsThatCanStillPayTheBoot) {
  GS& gs = StartApp();
  gs._gameMode = GameMode::straight;
  gs.totalPlayer = 3;
  gs.boot_amount = 1000;
  gs.LoadPlayScene();
  auto keeper = gs.roboDetails[0]->_detail;
  auto leaver = gs.roboDetails[1]->_detail;
  keeper->chip = 1000;
  leaver->chip = 999;
  gs.LoadPlayAgainScene();
  EXPECT_EQ(gs.roboDetails[0]->_detail, keeper);
  EXPECT_NE(gs.roboDetails[1]->_detail, leaver);
  EXPECT_NE(gs.roboDetails[1]->_detail->userId, keeper->userId);
  EXPECT_EQ(gs.myProfile.straightPlay, 2);
  EXPECT_EQ(gs.straight_boot_amount, 1000);
}

TEST_F(GameStateTest, SoundEffectsPlayOnlyWhileSoundIsOn) {
  GS& gs = StartApp();
  ASSERT_EQ(gs._Clips.size(), 7u);
  EXPECT_EQ(gs._Clips[1], nullptr);  // id 1 has no sound
  int before = gs.SFX->playCount();
  gs.PlaySFX(4);
  EXPECT_EQ(gs.SFX->playCount(), before + 1);
  EXPECT_EQ(gs.SFX->lastClipName(), "sfx_4");
  gs.isSoundOn = false;
  gs.PlaySFX(4);
  gs.PlaySFX(99);
  EXPECT_EQ(gs.SFX->playCount(), before + 1);
}

}  // namespace
