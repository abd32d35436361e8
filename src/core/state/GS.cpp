#include "core/state/GS.h"

#include "core/state/ChipLedger.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

#include "core/cards/Deck.h"
#include "core/options/PlayOptions.h"
#include "core/robots/Roster.h"
#include "core/state/StoredLimits.h"
#include "core/state/StoredRecords.h"
#include "engine/resources/Assets.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "platform/Audio.h"
#include "platform/Files.h"
#include "platform/ImageCodec.h"
#include "platform/Log.h"
#include "platform/Paths.h"
#include "platform/PlayerPrefs.h"

GS* GS::Inst = nullptr;

namespace {

qm::PlayerPrefs& Prefs() {
  return qm::PlayerPrefs::Instance();
}

struct Counter {
  const char* key;
  int32_t PlayerDetail::*field;
};

// The twelve statistics counters and their preference keys.
constexpr Counter kCounters[] = {{"straightPlay", &PlayerDetail::straightPlay},
                                 {"straightWin", &PlayerDetail::straightWin},
                                 {"straightLoss", &PlayerDetail::straightLoss},
                                 {"ginPlay", &PlayerDetail::ginPlay},
                                 {"ginWin", &PlayerDetail::ginWin},
                                 {"ginLoss", &PlayerDetail::ginLoss},
                                 {"oklahamaPlay", &PlayerDetail::oklahamaPlay},
                                 {"oklahamaWin", &PlayerDetail::oklahamaWin},
                                 {"oklahamaLoss", &PlayerDetail::oklahamaLoss},
                                 {"hazariPlay", &PlayerDetail::hazariPlay},
                                 {"hazariWin", &PlayerDetail::hazariWin},
                                 {"hazariLoss", &PlayerDetail::hazariLoss}};

// The shipped pictures are PNG files already: copying their bytes saves decoding and encoding
// them again at every start.
void CopyArtFile(const std::string& artPath, const std::string& destination) {
  auto bytes = qm::ReadFile((qm::Assets::ArtRoot() / artPath).string());
  if (bytes && qm::ReadFile(destination) == bytes) return;  // already in place from a former run
  if (!bytes || !qm::WriteFileAtomic(destination, *bytes))
    qm::Log::Warn("Could not write " + destination);
}

}  // namespace

GS::GS() : stored_(qm::PlayerPrefs::Instance()) {}

GS::~GS() {
  if (Inst == this) Inst = nullptr;
}

void GS::OnCreated() {
  Inst = this;
  node().DontDestroyOnLoad();
  ROBODetails = ROBODetail{};
  tempProfilePath = qm::Paths::Join(qm::Paths::DataDir(), "profilepic.png");
  GameIconPath = qm::Paths::Join(qm::Paths::CacheDir(), "icon.png");
  gameIcon = qm::Resources::LoadPicture("UI/icon");
  defaultPic = qm::Resources::LoadPicture("UI/default_profile");
  CopyArtFile("UI/icon.png", GameIconPath);
  AvatarList = {defaultPic};
  SFX = &qm::AudioPlayer::Instance();
  for (int id = 0; id <= 6; ++id) {
    // Sound ids index the clip list directly; id 1 has no sound.
    std::string path =
        (qm::Assets::ArtRoot() / ("Sounds/sfx_" + std::to_string(id) + ".wav")).string();
    _Clips.push_back(id == 1 ? nullptr : SFX->LoadClip(path));
  }
  BaseXmlFile = qm::Resources::LoadText("roster.json").value_or("");
  CheckRosterAsset();
  _shareTxt = "Play Gin Rummy and Hazari with me on Quillmoor! ";
  session = static_cast<GameSession>(Prefs().GetInt("session", 0));
  constexpr int64_t kIntLow = std::numeric_limits<int>::min(),
                    kIntHigh = std::numeric_limits<int>::max();
  isSoundOn = stored_.Number("sound", 1, kIntLow, kIntHigh) == 1;
  isVibrateOn = stored_.Number("vibrate", 1, kIntLow, kIntHigh) == 1;
  PlayOptions::Load();
  SFX->SetMute(!isSoundOn);  // the player outlives a run; its mute follows the stored switch
  OriginalCard = qm::Resources::LoadAll("Cards/");
  robo_pic = qm::Resources::LoadAll("Avatar/");
}

// Without robots no table can open, so a damaged roster asset stops the app at once with its
// reason rather than at the first table.
void GS::CheckRosterAsset() const {
  auto parsed = roster::ParseAsset(BaseXmlFile);
  if (!parsed) throw qm::AssetError("roster.json: not a JSON array of robots");
  const size_t needed = static_cast<size_t>(kMostRobotsAtATable);
  if (parsed->RoboPlayerDetails.size() < needed)
    throw qm::AssetError("roster.json: holds " + std::to_string(parsed->RoboPlayerDetails.size()) +
                         " usable robots; a table needs " + std::to_string(needed));
}

void GS::OnStart() {
  ShuffleCardAssign();
  LoadData();
  runStart_ = myProfile;
  ChipLedger::CountFromHere();
}

void GS::OnAppPaused(bool paused) {
  if (paused) SaveData();
}

void GS::OnAppQuitting() {
  SaveData();
}

void GS::ShuffleCardAssign() {
  totalCards = BuildShuffledDeck(OriginalCard);
}

CardList& GS::SortByValueColor(CardList& cards) {
  return ::SortByValueColor(cards);
}
CardList& GS::SortbyValue(CardList& cards) {
  return ::SortbyValue(cards);
}
CardList& GS::SortCardTypeValue(CardList& cards) {
  return ::SortCardTypeValue(cards);
}
CardList& GS::SortCardValueType(CardList& cards) {
  return ::SortCardValueType(cards);
}

void GS::LoadData() {
  myProfile = PlayerDetail{};
  if (!LoadLegacyProfile()) myProfile = LoadUserInfo();

  if (Prefs().HasKey("robots")) {
    auto stored =
        Prefs().HoldsString("robots") ? RosterFromJson(Prefs().GetString("robots")) : std::nullopt;
    if (stored) {
      ROBODetails = std::move(*stored);
    } else {
      ReInitRobot();
      stored_.CannotRead("robots", RosterToJson(ROBODetails), "the shipped roster");
    }
  } else {
    ReInitRobot();
  }
  // Only a missing picture is replaced: the player's own stays whatever else the store lacks.
  if (!qm::FileExists(tempProfilePath)) CopyArtFile("UI/default_profile.png", tempProfilePath);

  CurrentLevelChips = 0;
  if (Prefs().HasKey("currentLevel")) {
    currentLevel = static_cast<int32_t>(
        stored_.Number("currentLevel", 0, 0, std::numeric_limits<int32_t>::max()));
    CurrentLevelChips = stored_.Chips("CurrentLevelChips", 0);
  }

  if (Prefs().HasKey("Quest")) {
    isFirstInQuest = false;
    QuestData quests;
    if (!Prefs().HoldsString("Quest") || !qm::FromJsonText(Prefs().GetString("Quest"), quests)) {
      // The quest manager gives empty lists their definitions again.
      quests = QuestData{};
      stored_.CannotRead("Quest", qm::ToJsonText(quests), "no quests");
    }
    for (auto* list : {&quests.DailyQuest, &quests.MilestoneQuest})
      for (QuestVo& quest : *list)
        quest.Name = limits::FitName(quest.Name, limits::kMaxTitleLength);
    DailyQuests = quests.DailyQuest;
    mileStoneQuests = quests.MilestoneQuest;
  }

  version = std::strtof(Prefs().GetString("version", "0").c_str(), nullptr);
  if (currentLevel < 2) currentLevel = 1;
  LoadProfilePicture();
  myProfile.profileUrl = tempProfilePath;
}

// An older version kept the whole profile in one key: it is read once and replaced by the
// per-key form in the same transaction (a kill between the two would lose the profile). One that
// cannot be read is left as it is and the per-key values are read instead.
bool GS::LoadLegacyProfile() {
  if (!Prefs().HasKey("myProfile")) return false;
  PlayerDetail legacy;
  if (!Prefs().HoldsString("myProfile") ||
      !qm::FromJsonText(Prefs().GetString("myProfile"), legacy)) {
    qm::Log::Warn("Stored myProfile cannot be read (" + Prefs().Describe("myProfile") +
                  "); it is left as it is and the profile is read from its own keys");
    return false;
  }
  myProfile = legacy;
  FitProfile(myProfile);
  StageUserInfo();
  Prefs().DeleteKey("myProfile");
  Prefs().Save();
  return true;
}

void GS::LoadProfilePicture() {
  profilePic = nullptr;
  if (myProfile.profileUrl.size() > 3)
    profilePic = qm::LoadPictureFile(myProfile.profileUrl, "profilepic");
  if (!profilePic) profilePic = AvatarList.empty() ? nullptr : AvatarList[0];
}

PlayerDetail GS::LoadUserInfo() {
  const PlayerDetail defaults;
  PlayerDetail info;
  info.UserName = limits::FitName(stored_.Text("UserName", defaults.UserName));
  info.userChip = stored_.Chips("userChip", defaults.userChip);
  info.profileUrl = stored_.Text("profileUrl", defaults.profileUrl);
  for (const auto& counter : kCounters) {
    info.*counter.field = static_cast<int32_t>(stored_.Number(
        counter.key, defaults.*counter.field, 0, std::numeric_limits<int32_t>::max()));
  }
  return info;
}

void GS::SaveData() {
  StageData();
  if (Prefs().Save()) return;
  // Trouble that begins during the run: the player hears of it once for each reason. A run that
  // could never write was told at the lobby and is told again before each boot.
  const std::string why = Prefs().writeTrouble();
  if (why.empty() || why == toldTrouble_ || !Prefs().everWritable()) return;
  toldTrouble_ = why;
  ShowToastMsg("Progress cannot be saved now: " + why + ". It is saved as soon as it can be.", 3);
}

bool GS::TakeOverReopenedStore() {
  if (!Prefs().TakeOverReopened()) return false;
  const PlayerDetail runNow = myProfile;
  LoadData();
  const PlayerDetail stored = myProfile;
  toldTrouble_.clear();
  if (ChipLedger::AllExact()) {
    ChipLedger::CarryOver(*this, stored, runStart_, runNow);
    ShowToastMsg(
        "Progress is saved again: your saved profile is back, with this game's chips "
        "and plays added.",
        3);
  } else {
    SaveData();
    ShowToastMsg(
        "Progress is saved again: your saved profile is back. This game's chips could "
        "not be counted exactly, so they are not added.",
        3);
  }
  runStart_ = myProfile;
  ChipLedger::CountFromHere();
  return true;
}

void GS::StageData() {
  stored_.SetInt("vibrate", isVibrateOn ? 1 : 0);
  stored_.SetInt("sound", isSoundOn ? 1 : 0);
  stored_.SetString("robots", RosterToJson(ROBODetails));
  StageUserInfo();
}

void GS::StageUserInfo() {
  stored_.SetString("version", kAppVersion);
  stored_.SetString("CurrentLevelChips", std::to_string(CurrentLevelChips));
  stored_.SetString("currentLevel", std::to_string(currentLevel));
  stored_.SetString("Quest", qm::ToJsonText(QuestData{DailyQuests, mileStoneQuests}));
  stored_.SetString("UserName", myProfile.UserName);
  stored_.SetString("userChip", std::to_string(myProfile.userChip));
  stored_.SetString("profileUrl", myProfile.profileUrl);
  for (const auto& counter : kCounters) stored_.SetInt(counter.key, myProfile.*counter.field);
}
