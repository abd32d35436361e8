#include "core/state/GS.h"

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

std::optional<int64_t> ParseInt64(const std::string& text) {
  int64_t value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// A number key read whichever kind it was stored as (an older or foreign writer may have put an
// int where text is expected, or the other way round); nothing when absent, unreadable or outside
// [low, high].
std::optional<int64_t> StoredNumber(const std::string& key, int64_t low, int64_t high) {
  std::optional<int64_t> value;
  if (Prefs().HoldsInt(key)) {
    value = Prefs().GetInt(key);
  } else if (Prefs().HasKey(key)) {
    value = ParseInt64(Prefs().GetString(key));
  }
  if (value && (*value < low || *value > high)) {
    qm::Log::Warn("Stored " + key + " is out of range; it is not used");
    return std::nullopt;
  }
  return value;
}

std::optional<int64_t> StoredChips(const std::string& key) {
  return StoredNumber(key, -limits::kMaxChips, limits::kMaxChips);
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

GS::GS() = default;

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
  isSoundOn = Prefs().GetInt("sound", 1) == 1;
  isVibrateOn = Prefs().GetInt("vibrate", 1) == 1;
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
  if (Prefs().HasKey("myProfile")) {
    qm::FromJsonText(Prefs().GetString("myProfile"), myProfile);
    FitProfile(myProfile);
    // The per-key form and the legacy key's removal go in one transaction: a kill between them
    // would otherwise lose the profile.
    StageUserInfo();
    Prefs().DeleteKey("myProfile");
    Prefs().Save();
  } else if (Prefs().HasKey("userChip")) {
    myProfile = LoadUserInfo();
  }

  if (Prefs().HasKey("robots")) {
    auto stored = RosterFromJson(Prefs().GetString("robots"));
    if (stored) {
      ROBODetails = std::move(*stored);
    } else {
      qm::Log::Warn("Stored robots are damaged; the roster is rebuilt");
      ReInitRobot();
    }
  } else {
    ReInitRobot();
    CopyArtFile("UI/default_profile.png", tempProfilePath);
  }

  CurrentLevelChips = 0;
  if (Prefs().HasKey("currentLevel")) {
    currentLevel = static_cast<int32_t>(
        StoredNumber("currentLevel", 0, std::numeric_limits<int32_t>::max()).value_or(0));
    CurrentLevelChips = StoredChips("CurrentLevelChips").value_or(0);
  }

  if (Prefs().HasKey("Quest")) {
    isFirstInQuest = false;
    QuestData quests;
    if (!qm::FromJsonText(Prefs().GetString("Quest"), quests)) {
      // The quest manager gives empty lists their definitions again.
      qm::Log::Warn("Stored quests are damaged; the quests start afresh");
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

void GS::LoadProfilePicture() {
  profilePic = nullptr;
  if (myProfile.profileUrl.size() > 3)
    profilePic = qm::LoadPictureFile(myProfile.profileUrl, "profilepic");
  if (!profilePic) profilePic = AvatarList.empty() ? nullptr : AvatarList[0];
}

PlayerDetail GS::LoadUserInfo() {
  PlayerDetail info;
  info.UserName = limits::FitName(Prefs().GetString("UserName", "Guest"));
  info.userChip = StoredChips("userChip").value_or(0);
  info.profileUrl = Prefs().GetString("profileUrl", "");
  for (const auto& counter : kCounters) {
    info.*counter.field = static_cast<int32_t>(
        StoredNumber(counter.key, 0, std::numeric_limits<int32_t>::max()).value_or(0));
  }
  return info;
}

void GS::SaveData() {
  StageData();
  Prefs().Save();
}

void GS::CommitMoneyEvent() {
  // Written before the frame goes on (write-ahead): the new chips cannot be drawn, nor the next
  // step of play begin, before they are in the file. One transaction, a few times a match.
  SaveData();
}

void GS::StageData() {
  Prefs().SetInt("vibrate", isVibrateOn ? 1 : 0);
  Prefs().SetInt("sound", isSoundOn ? 1 : 0);
  Prefs().SetString("robots", RosterToJson(ROBODetails));
  StageUserInfo();
}

void GS::StageUserInfo() {
  Prefs().SetString("version", kAppVersion);
  Prefs().SetString("CurrentLevelChips", std::to_string(CurrentLevelChips));
  Prefs().SetString("currentLevel", std::to_string(currentLevel));
  Prefs().SetString("Quest", qm::ToJsonText(QuestData{DailyQuests, mileStoneQuests}));
  Prefs().SetString("UserName", myProfile.UserName);
  Prefs().SetString("userChip", std::to_string(myProfile.userChip));
  Prefs().SetString("profileUrl", myProfile.profileUrl);
  for (const auto& counter : kCounters) Prefs().SetInt(counter.key, myProfile.*counter.field);
}
