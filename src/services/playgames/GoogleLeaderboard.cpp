/*
 * Keeps the local profile and its cloud copy in step and connects the app to the Play Games
 * service. A sync runs as a chain of service answers: WriteUpdatedScore opens the save, OnOpened
 * asks for its bytes, OnRead merges them and writes the result back, and Finish closes the chain.
 * The cloud profile replaces the local one only when it records more play. The sign-in and sync
 * callbacks go through Guard, because an answer can come after the component is gone. Chains share
 * savedCloudDetail, savedGame_ and lastSync_, so overlapping ones see each other's values.
 */
#include "services/playgames/GoogleLeaderboard.h"

#include <ctime>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/state/ChipLedger.h"
#include "core/state/GS.h"
#include "engine/core/Clock.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/template/Template.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "services/playgames/LeaderboardUI.h"
#include "services/playgames/SaveGameCodec.h"

GoogleLeaderboard* GoogleLeaderboard::Inst = nullptr;
std::function<void()> GoogleLeaderboard::onDetailsRestored;

namespace {

qm::PlayGamesPlatform& Service() {
  return qm::PlayGamesPlatform::Instance();
}

// In 64 bits: three counters near the top of int32_t would wrap their sum.
int64_t GinPlays(const PlayerDetail& profile) {
  return int64_t{profile.straightPlay} + profile.ginPlay + profile.oklahamaPlay;
}

// The played time a sync stamps: a minute more, staying at the end once there (the metadata is
// a file anyone can edit).
int64_t PlayedTimeAfterSync(int64_t played) {
  int64_t after = 0;
  // The builtin reports overflow, and then the wrapped sum in after is ignored: 0 becomes 60000,
  // while a time less than a minute from the maximum becomes the maximum.
  return __builtin_add_overflow(played, GoogleLeaderboard::kMinuteMs, &after)
             ? std::numeric_limits<int64_t>::max()
             : after;
}

// A version is readable when it decodes as a saved game.
bool ReadableSave(const std::vector<uint8_t>& bytes, std::string& why) {
  SAVEDATA record;
  return SaveGameCodec::DeserializeObject(bytes, record, why);
}

// The app's local date and time (it follows a clock the driver or a test set) as the platform
// writes it by default.
std::string LocalNow() {
  const std::time_t now = std::chrono::system_clock::to_time_t(qm::Clock::Now());
  std::tm local{};
  localtime_r(&now, &local);
  char text[64];
  std::strftime(text, sizeof text, "%m/%d/%Y %I:%M:%S %p", &local);
  return text;
}

const char* StatusName(qm::SavedGameStatus status) {
  switch (status) {
    case qm::SavedGameStatus::Success:
      return "success";
    case qm::SavedGameStatus::BadInputError:
      return "bad input";
    case qm::SavedGameStatus::InternalError:
      return "internal error";
    case qm::SavedGameStatus::AuthenticationError:
      return "not signed in";
  }
  return "unknown";
}

}  // namespace

template <typename... Args, typename Answer>
std::function<void(Args...)> GoogleLeaderboard::Guard(Answer answer) {
  // The flag is held weakly, so a waiting callback does not prolong its life. The lock fails once
  // the component's memory is gone, and a false flag covers the time between OnDestroyed and the
  // destructor; this is used only after both checks.
  std::weak_ptr<bool> alive = alive_;
  return [this, alive, answer = std::move(answer)](Args... args) {
    auto still = alive.lock();
    if (still && *still) answer(*this, args...);
  };
}

GoogleLeaderboard::~GoogleLeaderboard() {
  // A newer instance may already have taken Inst, and its pointer must then stay.
  if (Inst == this) Inst = nullptr;
}

void GoogleLeaderboard::OnCreated() {
  Inst = this;
  node().DontDestroyOnLoad();
  leaderBoardID = "CgkIquillmoor_chips";
}

void GoogleLeaderboard::OnStart() {
  // The folder service becomes the app's Play Games, reached from the state object.
  Service().SetFolder(qm::PlayGamesPlatform::DefaultFolder());
  savedCloudDetail = SAVEDATA{};
  // The lambda captures nothing and looks Inst up at each call, so the state object never holds a
  // pointer to this component.
  if (GS::Inst)
    GS::Inst->onAuthenticateGplus = [] {
      if (Inst) Inst->AuthenticateGplusService();
    };
}

// Clearing the flag silences each callback made by Guard from here on, even while the object still
// exists. The hook set in OnStart is taken back as well.
void GoogleLeaderboard::OnDestroyed() {
  *alive_ = false;
  if (GS::Inst) GS::Inst->onAuthenticateGplus = nullptr;
  if (Inst == this) Inst = nullptr;
}

bool GoogleLeaderboard::socialAuthenitcated() const {
  return Service().IsAuthenticated();
}

void GoogleLeaderboard::AuthenticateGplusService() {
  Service().Authenticate(Guard<bool, const std::string&>(
      [](GoogleLeaderboard& self, bool success, const std::string& message) {
        if (!success) {
          qm::Log::Warn("Play Games sign-in failed: " + message);
          if (GS::Inst) GS::Inst->ShowToastMsg("Google play games not authenticate.", 2);
        } else if (self.socialAuthenitcated()) {
          self.WriteUpdatedScore();
        }
        // Stored for success and failure alike, as 1 or 0; DescribeState reports null while the
        // key is missing.
        qm::PlayerPrefs::Instance().SetInt("playgames", success ? 1 : 0);
        qm::PlayerPrefs::Instance().Save();
      }));
}

void GoogleLeaderboard::WriteUpdateData() {
  if (socialAuthenitcated()) WriteUpdatedScore();
}

void GoogleLeaderboard::AuthenticateANDReport(int64_t score) {
  if (socialAuthenitcated()) Service().ReportScore(score, leaderBoardID, {});
}

void GoogleLeaderboard::AuthenticateANDShowLeaderboard() {
  // Inst doubles as the mark of an open screen, so a second request while it is up does nothing.
  // Being signed in is not required here.
  if (!qm::World::Exists() || LeaderboardUI::Inst) return;
  qm::Instantiate(LeaderboardUI::kTemplate, qm::World::Current().sceneRoot());
}

void GoogleLeaderboard::ReadSavedGame(
    const std::string& filename,
    std::function<void(qm::SavedGameStatus, const qm::SavedGameMetadata&)> callback) {
  Service().OpenWithAutomaticConflictResolution(filename, std::move(callback), ReadableSave);
}

void GoogleLeaderboard::WriteSavedGame(
    const qm::SavedGameMetadata& game, int64_t totalTimePlayedMs, std::vector<uint8_t> savedData,
    std::function<void(qm::SavedGameStatus, const qm::SavedGameMetadata&)> callback) {
  Service().CommitUpdate(game, totalTimePlayedMs, "Saved at: " + LocalNow(), savedData,
                         std::move(callback));
}

// Open, read, merge, write back: three answers of the service, each on the main thread.
void GoogleLeaderboard::WriteUpdatedScore() {
  // Each sync must end in exactly one Finish, which takes this count back down: after a failed
  // open, a failed read, or the commit's answer.
  ++syncsInFlight_;
  ReadSavedGame(saveGame,
                Guard<qm::SavedGameStatus, const qm::SavedGameMetadata&>(
                    [](GoogleLeaderboard& self, qm::SavedGameStatus status,
                       const qm::SavedGameMetadata& game) { self.OnOpened(status, game); }));
}

void GoogleLeaderboard::OnOpened(qm::SavedGameStatus status, const qm::SavedGameMetadata& game) {
  if (status != qm::SavedGameStatus::Success)
    return Finish(std::string("open failed: ") + StatusName(status));
  savedGame_ = game;
  // The lambda copies game instead of using savedGame_, which an overlapping sync may replace
  // before the bytes arrive; the commit must go to the save these bytes came from.
  Service().ReadBinaryData(
      game, Guard<qm::SavedGameStatus, const std::vector<uint8_t>&>(
                [game](GoogleLeaderboard& self, qm::SavedGameStatus status,
                       const std::vector<uint8_t>& bytes) { self.OnRead(game, status, bytes); }));
}

void GoogleLeaderboard::OnRead(const qm::SavedGameMetadata& game, qm::SavedGameStatus status,
                               const std::vector<uint8_t>& bytes) {
  if (status != qm::SavedGameStatus::Success)
    return Finish(std::string("read failed: ") + StatusName(status));
  // Merge comes first because it may replace myProfile. The profile is copied into the record
  // afterwards, so the write carries whichever side won, while the quest lists of a readable save
  // go back as they were read.
  Merge(bytes);
  savedCloudDetail.myInfo = GS::Inst->myProfile;
  WriteSavedGame(game, PlayedTimeAfterSync(game.totalTimePlayedMs),
                 SaveGameCodec::SerializeObject(savedCloudDetail),
                 Guard<qm::SavedGameStatus, const qm::SavedGameMetadata&>(
                     [](GoogleLeaderboard& self, qm::SavedGameStatus status,
                        const qm::SavedGameMetadata& committed) {
                       const bool ok = status == qm::SavedGameStatus::Success;
                       if (ok) self.savedGame_ = committed;
                       // Adds the commit's result to the verdict Merge left, as in "restored,
                       // committed".
                       self.Finish(self.lastSync_ + (ok ? ", committed" : ", commit failed"));
                     }));
}

void GoogleLeaderboard::Merge(const std::vector<uint8_t>& bytes) {
  SAVEDATA cloud;
  std::string error;
  // Undecodable bytes leave the local profile and savedCloudDetail as they are, and OnRead still
  // goes on to write over the save.
  if (!SaveGameCodec::DeserializeObject(bytes, cloud, error)) {
    qm::Log::Warn("Exception =====" + error);
    lastSync_ = "unreadable save replaced (" + error + ")";
    return;
  }
  savedCloudDetail = cloud;
  GS& gs = *GS::Inst;
  const PlayerDetail& local = gs.myProfile;
  // Either count being strictly higher is enough, and chips play no part. Cloud gin plays of 3 + 2
  // + 0 against 4 local ones give 5 > 4 and restore; equal counts on both sides keep the local
  // profile.
  const bool takeCloud =
      GinPlays(cloud.myInfo) > GinPlays(local) || cloud.myInfo.hazariPlay > local.hazariPlay;
  if (!takeCloud) {
    lastSync_ = "kept local";
    return;
  }
  // local refers to the live profile, so the comparison has to be finished before this call.
  ChipLedger::Restore(gs, cloud.myInfo);
  lastSync_ = "restored";
  UpdateDetails();
}

void GoogleLeaderboard::UpdateDetails() {
  if (onDetailsRestored) onDetailsRestored();
  if (GS::Inst)
    GS::Inst->ShowToastMsg("Congratulations!, Your previous game information restored", 3);
}

void GoogleLeaderboard::Finish(const std::string& outcome) {
  lastSync_ = outcome;
  --syncsInFlight_;
  ++syncsDone_;
}

qm::Json GoogleLeaderboard::DescribeState() const {
  auto& prefs = qm::PlayerPrefs::Instance();
  return {
      {"signedIn", socialAuthenitcated()},
      {"playgames", prefs.HasKey("playgames") ? qm::Json(prefs.GetInt("playgames")) : qm::Json()},
      {"folder", Service().folder()},
      {"saveGame", saveGame},
      {"savedGame",
       {{"playedTimeMillis", savedGame_.totalTimePlayedMs},
        {"description", savedGame_.description},
        {"lastModified", savedGame_.lastModified}}},
      {"lastSync", lastSync_},
      {"syncsInFlight", syncsInFlight_},
      {"syncsDone", syncsDone_},
      {"leaderboard", LeaderboardUI::Inst ? LeaderboardUI::Inst->DescribeState() : qm::Json()}};
}
