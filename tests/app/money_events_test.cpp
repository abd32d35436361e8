// Every kind of money event, played through its own screens in a headless World: after every
// frame and every touch, the chips and counters in memory (what the screens may show next) must
// be those in the store's file (what a run after a kill would read).
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "RunningGinTable.h"
#include "app/Registration.h"
#include "core/state/ChipLedger.h"
#include "core/state/GS.h"
#include "core/state/StoredRecords.h"
#include "engine/scene/Node.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "gin/round/Gin_WinUI.h"
#include "gin/table/GinTableHooks.h"
#include "hazari/rules/HazariLog.h"
#include "hazari/score/Hazari_SoloScoreUI.h"
#include "hazari/score/Hazari_WinUI.h"
#include "hazari/table/HazariTableHooks.h"
#include "hazari/table/Hazari_PlayUI.h"
#include "lobby/daily/TimerController.h"
#include "lobby/dashboard/DashboardUI.h"
#include "lobby/dashboard/LobbyHooks.h"
#include "lobby/hilo/HiLoGameScript.h"
#include "lobby/quests/AchievManager.h"
#include "lobby/wheel/SpinWheel.h"
#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/PlatformPump.h"
#include "platform/playgames/PlayGamesPlatform.h"
#include "services/ads/AdsManager.h"
#include "services/playgames/GoogleLeaderboard.h"
#include "services/playgames/SaveGameCodec.h"
#include "shared/Alert_UI.h"
#include "support/AppWorld.h"
#include "support/Buttons.h"
#include "support/LoadedVideo.h"
#include "support/ProgressionHooks.h"
#include "support/StoreReader.h"

namespace {

// The chips and counters of the user and the robots, as text.
struct Purse {
  // Both readers fill the same keys, "userChip" and those in kCounterKeys. The values stay as
  // text, so a value the file lacks or holds in another form shows up as a difference.
  std::map<std::string, std::string> user;
  std::map<int32_t, int64_t> robots;
  // Compares both maps whole, so a robot missing on one side counts as a mismatch just as a
  // different chip count does.
  bool operator==(const Purse&) const = default;
};

std::string Describe(const Purse& purse) {
  std::string out;
  for (const auto& [key, value] : purse.user) out += key + "=" + value + " ";
  for (const auto& [id, chips] : purse.robots)
    out += "robot" + std::to_string(id) + "=" + std::to_string(chips) + " ";
  return out;
}

// Entry i is the store key of kPlayerCounters[i]: InMemory walks that list and takes the key from
// here by the same index. A counter added or moved there needs the same change here, or values are
// compared under the wrong key.
constexpr const char* kCounterKeys[] = {"straightPlay", "ginPlay", "oklahamaPlay", "hazariPlay",
                                        "straightWin",  "ginWin",  "oklahamaWin",  "hazariWin",
                                        "straightLoss", "ginLoss", "oklahamaLoss", "hazariLoss"};

class MoneyEventKinds;

// One kind of money event: how a player makes it happen, and the ledger kind it is recorded as.
struct MoneyCase {
  // Also becomes the test's name suffix, so it must be unique and hold only letters, digits and
  // underscores, as GoogleTest requires.
  const char* name;
  MoneyKind kind;
  std::function<bool(MoneyEventKinds&)> play;  // false when the flow could not be played
};

// GoogleTest prints the parameter in its messages; without this it would dump the struct's bytes.
std::ostream& operator<<(std::ostream& out, const MoneyCase& c) {
  return out << c.name;
}

class MoneyEventKinds : public testsupport::AppWorldTest,
                        public ::testing::WithParamInterface<MoneyCase> {
 public:
  // Builds a running app with the quest, timer and leaderboard services in place. The random seed
  // is fixed, so a run's deals do not depend on earlier tests.
  void SetUp() override {
    AppWorldTest::SetUp();
    qm::Log::SetEcho(false);
    SetHazariLogSink([](const std::string&) {});
    RegisterEverything();
    qm::Random::Seed(23);
    GS& gs = StartWithGameState();
    qm::PlatformPump::Install(world().persistentRoot());
    qm::PlayGamesPlatform::Instance().Start();  // an app run stopped earlier in this process
    qm::PlayGamesPlatform::Instance().SetFolder(qm::PlayGamesPlatform::DefaultFolder());
    qm::Node& kept = world().sceneRoot().CreateChild("Services");
    kept.AddComponent<AchievManager>();
    kept.AddComponent<TimerController>();
    kept.AddComponent<GoogleLeaderboard>();
    Step();
    // The first check compares memory with the file, so the starting state has to be stored before
    // the reader opens and looks.
    gs.SaveData();  // what the first run's quit would leave
    reader_ = std::make_unique<testsupport::StoreReader>();
    // checked_ is still empty here, so this check does read the file, and it sets the baseline for
    // later ones.
    Check("at the start");
  }
  // Lets go of the store reader before the base class tears down, then puts back the process-wide
  // log settings that SetUp changed, since later tests share them.
  void TearDown() override {
    reader_.reset();
    qm::PlayGamesPlatform::Instance().SignOut();
    testsupport::UnplugProgressionHooks();
    AppWorldTest::TearDown();
    SetHazariLogSink(nullptr);
    qm::Log::SetEcho(true);
  }

  static GS& State() { return *GS::Inst; }

  static Purse InMemory() {
    const PlayerDetail& me = State().myProfile;
    Purse purse;
    purse.user["userChip"] = std::to_string(me.userChip);
    for (size_t i = 0; i < kPlayerCounters.size(); ++i)
      purse.user[kCounterKeys[i]] = std::to_string(me.*kPlayerCounters[i]);
    for (const RobotPtr& robot : State().ROBODetails.RoboPlayerDetails)
      purse.robots[robot->userId] = robot->chip;
    return purse;
  }
  // Reads only through the store reader, never from GS. A roster that does not parse leaves the
  // robots empty, which then differs from the roster in memory.
  Purse InFile() {
    Purse purse;
    purse.user["userChip"] = reader_->Value("userChip");
    for (const char* key : kCounterKeys) purse.user[key] = reader_->Value(key);
    if (auto roster = RosterFromJson(reader_->Value("robots")))
      for (const RobotPtr& robot : roster->RoboPlayerDetails)
        if (robot) purse.robots[robot->userId] = robot->chip;
    return purse;
  }

  // Fails the test the first time memory holds what the file does not.
  void Check(const std::string& where) {
    // One report is enough: once memory and file part, each later frame would likely repeat the
    // same failure.
    if (mismatched_) return;
    // Only a change in memory can be shown before it is stored.
    Purse memory = InMemory();
    // The file is read only when memory has moved since the last check, which keeps long matches
    // affordable. If the chips go from 50000 to 49500, the next check reads the file and expects
    // 49500 there. A change in the file alone goes unnoticed.
    if (memory == checked_) return;
    const Purse file = InFile();
    checked_ = std::move(memory);
    if (checked_ == file) return;
    mismatched_ = true;
    // A non-fatal failure, so the flow plays on to its end and the test body still judges the
    // event.
    ADD_FAILURE() << where << ", frame " << frames_
                  << ": not in the file\n  memory: " << Describe(memory)
                  << "\n  file:   " << Describe(file);
  }

  // Frames, each checked, while `holds` does not; false when it never held.
  bool FramesUntil(const std::function<bool()>& holds, float maxSeconds,
                   const std::function<void()>& eachFrame = nullptr) {
    // Time here is simulated, one kFrame per step. Memory is checked twice per turn: after the
    // move, before a frame could draw its result, and again after the frame's own updates.
    for (float t = 0; t < maxSeconds; t += kFrame) {
      if (holds()) return true;
      if (eachFrame) eachFrame();
      Check("after a move");
      world_->Step(kFrame);
      ++frames_;
      Check("after a frame");
    }
    // The last step may have brought the awaited state, so it is asked once more after time runs
    // out.
    return holds();
  }
  // The condition never holds, so the full time is played with each frame checked.
  void Frames(float seconds) {
    FramesUntil([] { return false; }, seconds);
  }
  // Clicks the button for the command, and returns false when there is none or it cannot be
  // pressed now. The check follows the click at once, before any frame runs.
  bool Press(const std::string& command) {
    qm::Button* found = testsupport::ButtonFor(command);
    if (!found || !found->interactable()) return false;
    found->Click();
    Check("after pressing " + command);
    return true;
  }

  // Mode, player count and boot must be set before LoadPlayScene, which seats the robots and
  // counts the play from them. The check then covers whatever opening the table itself changed.
  void OpenTable(GameMode mode, int players, int64_t boot) {
    GS& gs = State();
    gs._gameMode = mode;
    gs.totalPlayer = players;
    gs.boot_amount = boot;
    gs.betPoint = 10;  // a single round decides a Gin match
    gs.LoadPlayScene();
    Check("after opening the table");
  }
  // The short run of frames lets the new scene's components wake before callers use
  // DashboardUI::Inst.
  void OpenLobby() {
    world_->LoadScene("Dashboard");
    Frames(0.1f);
  }

  // A running count for the process, not for one test, so callers compare it with a value taken
  // earlier instead of expecting a fixed number.
  static uint64_t Recorded(MoneyKind kind) {
    return ChipLedger::Recorded()[static_cast<size_t>(kind)];
  }
  // Plays frames until an event of `kind` beyond `before` was recorded.
  bool UntilRecorded(MoneyKind kind, uint64_t before, float seconds,
                     const std::function<void()>& eachFrame = nullptr) {
    return FramesUntil([&] { return Recorded(kind) > before; }, seconds, eachFrame);
  }
  // The ad service, with a video always loaded. Only where it is needed: its interstitials
  // would wait for a close between the tables' rounds.
  testsupport::LoadedVideo& StartAds() {
    // The manager keeps a pointer to a member of the fixture. That member is destroyed only after
    // TearDown has finished.
    world().sceneRoot().CreateChild("Ads").AddComponent<AdsManager>()._admob_manager = &video_;
    return video_;
  }

 private:
  testsupport::LoadedVideo video_;
  // Held by pointer so it can be opened after the first save and closed before the base class
  // tears down.
  std::unique_ptr<testsupport::StoreReader> reader_;
  // The purse in memory at the last comparison, not what the file held.
  Purse checked_;
  bool mismatched_ = false;
  uint64_t frames_ = 0;
};

bool GinMatch(MoneyEventKinds& t, MoneyKind until) {
  // Taken before the table opens, since opening it may already record the awaited event.
  const uint64_t before = MoneyEventKinds::Recorded(until);
  t.OpenTable(GameMode::ginrummy, 2, 500);
  bench::UserPlayer user;
  // Plays the user's side whenever the table's screen exists, for at most 600 simulated seconds,
  // and stops as soon as the event is recorded. Waiting for the boot therefore does not play the
  // match out.
  return t.UntilRecorded(until, before, 600, [&] {
    if (Gin_PlayUI::Inst) user.Play(*Gin_PlayUI::Inst);
  });
}

bool HazariGame(MoneyEventKinds& t, MoneyKind until) {
  const uint64_t before = MoneyEventKinds::Recorded(until);
  t.OpenTable(GameMode::hazari, 4, 1000);
  // The only touch given is the scoreboard's "next", and only while the board is shown, its button
  // is active and the table takes input. A game runs over several rounds, hence the long limit.
  return t.UntilRecorded(until, before, 3600, [] {
    Hazari_SoloScoreUI* board = Hazari_SoloScoreUI::Inst;
    if (board && board->shown() && board->continueBtn->activeSelf() && Hazari_PlayUI::Inst &&
        Hazari_PlayUI::Inst->inputEnabled())
      board->OnUIClick("next");
  });
}

// Stakes 100 on a nine and calls five cards right: the prize is five times the stake.
bool HiLoGame(MoneyEventKinds& t, MoneyKind until) {
  const uint64_t before = MoneyEventKinds::Recorded(until);
  t.OpenLobby();
  DashboardUI::Inst->OnDashboardBtnClick("miniGame");
  t.Frames(0.1f);
  HiLoGameScript* game = HiLoGameScript::Inst;
  if (!game) return false;
  // Replaces the whole deck with one card, so the game's next draw is known in advance.
  auto deal = [](const char* card) { GS::Inst->totalCards = CardsFromNames({card}); };
  deal("L-9");
  game->BetInputText->SetText("100");
  game->HiLoButtons("playnow");
  t.Frames(0.6f);
  const std::pair<const char*, const char*> calls[] = {
      {"high", "K-4"}, {"low", "C-12"}, {"low", "F-1"}, {"high", "L-2"}, {"low", "K-13"}};
  for (const auto& [call, next] : calls) {
    // Once the awaited event is recorded, the remaining calls are skipped; waiting for the stake
    // does not need the calls that lead to the prize.
    if (MoneyEventKinds::Recorded(until) > before) break;
    deal(next);
    game->HiLoButtons(call);
    // Gives the game time to settle this call before the deck is replaced for the next one.
    t.Frames(1.7f);
  }
  // The count is asked again because the last call may have recorded the event after the loop's
  // own test.
  return MoneyEventKinds::Recorded(until) > before;
}

const MoneyCase kCases[] = {
    {"GinBoot", MoneyKind::Boot, [](MoneyEventKinds& t) { return GinMatch(t, MoneyKind::Boot); }},
    {"GinPayout", MoneyKind::Payout,
     [](MoneyEventKinds& t) { return GinMatch(t, MoneyKind::Payout); }},
    {"HazariBoot", MoneyKind::Boot,
     [](MoneyEventKinds& t) { return HazariGame(t, MoneyKind::Boot); }},
    {"HazariPayout", MoneyKind::Payout,
     [](MoneyEventKinds& t) { return HazariGame(t, MoneyKind::Payout); }},
    {"TablePlayCount", MoneyKind::PlayCount,
     [](MoneyEventKinds& t) { return HazariGame(t, MoneyKind::PlayCount); }},
    {"QuestBonus", MoneyKind::QuestBonus,
     [](MoneyEventKinds& t) {
       // Marks the quest as reached without playing for it. Quest progress is not part of a Purse,
       // so this edit causes no mismatch.
       QuestVo& bet = t.State().DailyQuests[6];
       bet.AchievedValue = bet.TargetValue;
       t.OpenLobby();
       // The comma runs 0.7 seconds of frames between the two presses, and the result is that of
       // the claim. Without a quest button, nothing more is tried.
       return t.Press("quest") && (t.Frames(0.7f), t.Press("claim:5"));
     }},
    {"DailyWheelPrize", MoneyKind::WheelPrize,
     [](MoneyEventKinds& t) {
       // Must be set before the lobby opens, so the lobby sees a new day while it starts and can
       // offer the wheel.
       LobbyHooks::isNewDay = [] { return true; };
       t.OpenLobby();
       t.Frames(1.1f);
       const uint64_t before = MoneyEventKinds::Recorded(MoneyKind::WheelPrize);
       return t.Press("spin") && t.UntilRecorded(MoneyKind::WheelPrize, before, 10);
     }},
    {"HiLoStake", MoneyKind::HiLoStake,
     [](MoneyEventKinds& t) { return HiLoGame(t, MoneyKind::HiLoStake); }},
    {"HiLoPrize", MoneyKind::HiLoPrize,
     [](MoneyEventKinds& t) { return HiLoGame(t, MoneyKind::HiLoPrize); }},
    {"VideoReward", MoneyKind::VideoReward,
     [](MoneyEventKinds& t) {
       testsupport::LoadedVideo& video = t.StartAds();
       t.OpenLobby();
       qm::Node& node = qm::Instantiate(GS::Inst->alertPrefeb, DashboardUI::Inst->node());
       node.GetComponentInChildren<Alert_UI>()->Show("Free Coins", "Watch a video?", {0, 4});
       t.Frames(0.8f);
       if (!t.Press("watch")) return false;
       // Reports the reward as earned without playing a video. The frames after it give the reward
       // time to reach the ledger, and the test body then looks for the record.
       video.Earn();
       t.Frames(0.1f);
       return true;
     }},
    {"CloudRestore", MoneyKind::CloudRestore,
     [](MoneyEventKinds& t) {
       auto& platform = qm::PlayGamesPlatform::Instance();
       auto flush = [&] { platform.Flush(); };
       GoogleLeaderboard& play = *GoogleLeaderboard::Inst;
       play.AuthenticateGplusService();
       // The first sync has to finish before the save is replaced, so that the profile written
       // below is met by the next sync. The flush on each frame moves the platform's pending work
       // along.
       if (!t.FramesUntil([&] { return play.DescribeState()["syncsDone"] == 1; }, 30, flush))
         return false;
       // Another device played more: its profile is taken.
       SAVEDATA cloud;
       cloud.myInfo.UserName = "Cloud";
       cloud.myInfo.userChip = 777'777;
       cloud.myInfo.ginPlay = 40;
       const auto bytes = SaveGameCodec::SerializeObject(cloud);
       if (!qm::WriteFileAtomic(platform.folder() + "/Quillmoor.sav",
                                {reinterpret_cast<const char*>(bytes.data()), bytes.size()}))
         return false;
       const uint64_t before = MoneyEventKinds::Recorded(MoneyKind::CloudRestore);
       // Starts another sync, which now finds the other device's profile. The count was taken just
       // before, so only this restore satisfies the wait.
       play.WriteUpdatedScore();
       return t.UntilRecorded(MoneyKind::CloudRestore, before, 30, flush);
     }},
};

// Plays one case, with all the per-frame checks on the way, then confirms that the flow proved
// something: the ledger counted the right kind and the purse really changed.
TEST_P(MoneyEventKinds, AreInTheFileBeforeTheirChipsCanBeShown) {
  const MoneyCase& c = GetParam();
  const Purse before = InMemory();
  const uint64_t recorded = Recorded(c.kind);
  ASSERT_TRUE(c.play(*this)) << "the flow did not reach its money event";
  EXPECT_GT(Recorded(c.kind), recorded) << "the ledger recorded no " << MoneyKindName(c.kind);
  // Check reads the file only after a change in memory, so an event that moved nothing would pass
  // without being tested.
  EXPECT_NE(InMemory(), before) << "the event changed nothing";
  Check("at the end");
}

INSTANTIATE_TEST_SUITE_P(EveryKind, MoneyEventKinds, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
