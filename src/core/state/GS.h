#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/cards/Card.h"
#include "core/robots/RobotRecords.h"
#include "core/state/GameEnums.h"
#include "core/state/PlayerDetail.h"
#include "core/state/QuestRecords.h"
#include "core/state/StoredValues.h"
#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

#include "platform/Audio.h"

// The one global game state: the profile, the robots, the deck, the current table's settings and
// the quests. Created in the first scene, kept across scene loads, reached through Inst.
class GS : public qm::Component {
 public:
  static GS* Inst;
  static constexpr const char* kAppVersion = "1.0";

  GS();
  ~GS() override;

  // Screen templates, by template name.
  std::string profilePrefeb = "ProfileUI", settingPrefeb = "SettingUI", rouletePrefeb = "RouleteUI",
              freeRoulleteprefeb = "FreeRouleteUI", QuestPopup = "QuestPopupUI",
              alertPrefeb = "Alert_UI", roundPrefeb = "Gin_RoundUI", cardPrefeb = "Gin_CardCell",
              hazariCardPrefeb = "Hazari_CardCell", roundcardPrefeb = "Gin_RoundCardCell",
              coincollectPrefeb = "CoinCollectCell", extraPrefeb = "Gin_ExtraPoint",
              winPrefeb = "Gin_WinUI";
  qm::PicturePtr gameIcon;
  qm::PicturePtr defaultPic;
  std::vector<std::shared_ptr<qm::AudioClip>> _Clips;
  qm::AudioPlayer* SFX = nullptr;
  std::string BaseXmlFile;  // the robot roster asset's text
  std::string _shareTxt;
  std::vector<qm::PicturePtr> AvatarList;

  int32_t totalPlayer = 2;
  int32_t turnNumber = 0;
  bool isVibrateOn = true;
  bool isSoundOn = true;
  bool fromSplash = true;
  int32_t roundNumber = 0;
  PlayerDetail myProfile;
  ROBODetail ROBODetails;
  GameMode _gameMode = GameMode::straight;
  std::string GameIconPath;
  int64_t boot_amount = 0;
  int64_t betPoint = 0;
  int64_t straight_boot_amount = 0, gin_boot_amount = 0, oklahoma_boot_amount = 0;
  GinRobot ginRobot = GinRobot::Classic;
  GameSession session = GameSession::None;
  CardList totalCards;
  std::vector<qm::PicturePtr> OriginalCard;
  std::vector<qm::PicturePtr> robo_pic;
  qm::PicturePtr profilePic;
  std::vector<SeatPtr> roboDetails;
  std::string tempProfilePath;
  int32_t currentLevel = 1;
  int64_t CurrentLevelChips = 0;
  std::vector<QuestVo> DailyQuests, mileStoneQuests;
  bool isFirstInQuest = true;
  float version = 0;
  std::string RuleURL;
  int32_t HiLoRewardXChips = 5;
  std::array<int64_t, 19> bootAmounts = {500,    1000,   2000,   3000,   5000,  7000,  10000,
                                         15000,  20000,  25000,  30000,  40000, 50000, 75000,
                                         100000, 150000, 200000, 300000, 500000};
  std::string androidAppLink = "https://play.google.com/store/apps/details?id=com.quillmoor.cards";

  // Lifecycle.
  void OnCreated() override;
  void OnStart() override;
  void OnAppPaused(bool paused) override;
  void OnAppQuitting() override;

  // Deck and sorts.
  void ShuffleCardAssign();
  static CardList& SortByValueColor(CardList& cards);
  static CardList& SortbyValue(CardList& cards);
  static CardList& SortCardTypeValue(CardList& cards);
  static CardList& SortCardValueType(CardList& cards);

  // Roster and seating.
  void ReInitRobot();
  // Seats the robots and opens the table 0.5 to 1 s later.
  void RequestLoadPlayScene();
  // False, with the table left closed, when too few robots can pay the boot.
  bool LoadPlayScene();
  SeatPtr getRobo(bool isShuffle);
  void LoadPlayAgainScene();
  void RequestLoadPlayAgainScene();

  // Shared services.
  void LoadNextLevel(const std::string& sceneName);
  void ShowToastMsg(const std::string& text, int duration);
  // Opens a web page in the browser; without one, says so with the address and copies it.
  void OpenLink(const std::string& url);
  static constexpr const char* kNoBrowser = "No browser could be opened. Address copied: ";
  qm::Sequence ShowCustomToastMessage(int64_t chips, float wait);
  static std::string FormatNumber(int64_t n);
  void PlaySFX(int id);
  static qm::Color HexToColor(const std::string& hex);
  static std::vector<qm::Vec2> AddCurve(const std::vector<qm::Vec2>& points, int segmentsCount);
  bool isAppInstall(const std::string& packageName);
  bool internetAvail() const;
  void AuthenticateGPG();
  std::string getStoreURL() const;
  // Play Games attaches its sign-in here once it exists.
  std::function<void()> onAuthenticateGplus;

  // Writes everything to the player preferences and waits for the disk (also used by tests and
  // the driver). Changes of chips and counters go through ChipLedger, which saves with this.
  void SaveData();
  // Once a store another program held at start can be read and written: its profile comes back
  // in place of the one the run played with, with the run's chips and plays carried onto it, and
  // the player is told. Call it only where no money is at stake (the lobby, nothing open over
  // it). False while there is nothing to take over.
  bool TakeOverReopenedStore();
  // The driver's view of this object by field names.
  nlohmann::json DescribeState() const;

 private:
  static constexpr int kMostRobotsAtATable = 3;  // Hazari seats three beside the user
  void CheckRosterAsset() const;
  void LoadData();
  bool LoadLegacyProfile();
  PlayerDetail LoadUserInfo();
  // Put the state into the store's pending changes; a commit or save writes them.
  void StageData();
  void StageUserInfo();
  void LoadProfilePicture();
  void CountPlay();
  qm::PicturePtr AvatarFor(const RobotDetail& robot) const;

  StoredValues stored_;
  std::string toldTrouble_;
  PlayerDetail runStart_;  // the profile as this run loaded it  // why the store could not write,
                           // as the player was last told
};
