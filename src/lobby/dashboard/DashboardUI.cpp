/*
 * Runs the lobby screen: it finds its named child nodes, fills them from the game state and turns
 * button commands into tables, popups and links. OnCreated wires the nodes; OnStart then fills the
 * texts, builds the coin paths and runs the start checks; OnUpdate waits for a quiet moment to
 * adopt a reopened store. Outside features are reached through LobbyHooks, which are tested before
 * they are called. Chip shows begin in PathAnimation or ShowCredit and go on as tweens and
 * sequences in real time.
 */
#include "lobby/dashboard/DashboardUI.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "core/scene/Preloader.h"
#include "core/state/ChipLedger.h"
#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "engine/driver/StateFields.h"
#include "engine/input/Camera.h"
#include "engine/scene/Diagnostics.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/template/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/betselect/BetSelectUI.h"
#include "lobby/daily/TimerController.h"
#include "lobby/dashboard/LobbyHooks.h"
#include "lobby/popups/UnsavedProgress.h"
#include "lobby/rules/BetRules.h"
#include "platform/Links.h"
#include "platform/PlayerPrefs.h"
#include "services/ads/AdsManager.h"
#include "shared/Alert_UI.h"
#include "shared/HowToPlayUI.h"
#include "shared/NodeRefs.h"

DashboardUI* DashboardUI::Inst = nullptr;

namespace {

constexpr int kBannerHideCalls = 11;
constexpr float kBannerHideInterval = 0.5f;
constexpr int kFlyingCoins = 14;
constexpr float kCoinInterval = 0.1f;
constexpr float kCoinFlightSeconds = 2.f;
constexpr float kCoinEndScale = 0.35f;
constexpr float kCoinTiltDegrees = 80.f;
constexpr int kPlayGamesReminderEvery = 5;

// Walks the whole subtree, hidden nodes included, so that SetFeatureShown can find a button again
// after hiding it.
void CollectButtons(const qm::Node& root, const std::string& command,
                    std::vector<qm::Button*>& out) {
  if (auto* button = root.GetComponent<qm::Button>(); button && button->command == command) {
    out.push_back(button);
  }
  for (const auto& child : root.children()) CollectButtons(*child, command, out);
}

std::vector<qm::Button*> FindButtons(const qm::Node& root, const std::string& command) {
  std::vector<qm::Button*> found;
  CollectButtons(root, command, found);
  return found;
}

void CollectShownCommands(const qm::Node& root, qm::Json& out) {
  // A hidden node ends the walk for its whole branch: its children may still have their own active
  // flag set, yet they do not show.
  if (!root.activeSelf()) return;
  if (auto* button = root.GetComponent<qm::Button>()) out.push_back(button->command);
  for (const auto& child : root.children()) CollectShownCommands(*child, out);
}

void HideBanner() {
  if (AdsManager::Inst) AdsManager::Inst->ADMOB_BannerVisibility(false, true);
}

}  // namespace

// Inst is cleared only if it still points here, so destroying an old dashboard does not wipe out a
// newer one that has already taken the place.
DashboardUI::~DashboardUI() {
  if (Inst == this) Inst = nullptr;
}

void DashboardUI::Configure(const qm::Json& fields) {
  // A missing key keeps the name set in the header.
  coinPrefeb = fields.value("coinPrefeb", coinPrefeb);
  hilowPrefeb = fields.value("hilowPrefeb", hilowPrefeb);
}

void DashboardUI::OnCreated() {
  using qm::refs::Require;
  using qm::refs::RequireNode;
  Inst = this;
  profilePic = &Require<qm::Image>(node(), "profilePic");
  userName = &Require<qm::Text>(node(), "userName");
  userChip = &Require<qm::Text>(node(), "userChip");
  questCountText = &Require<qm::Text>(node(), "questCountText");
  achievemnentCount = &Require<qm::Text>(node(), "achievemnentCount");
  for (int i = 0; i < kCurvePoints; ++i) {
    // The template must hold nodes named questRef0 to questRef3 and achevRef0 to achevRef3; their
    // index is their order along the path.
    _curvequestRef[i] = &RequireNode(node(), "questRef" + std::to_string(i));
    _curveAchevRef[i] = &RequireNode(node(), "achevRef" + std::to_string(i));
  }
  _StartAdding = &Require<qm::Animator>(node(), "chipsBlock");
  qm::refs::WireButtons(node(),
                        [this](const std::string& command) { OnDashboardBtnClick(command); });
  BindFeatureButtons();
}

// A store another program held at start is taken over only here, with nothing open that could
// be moving money, so that the profile read from it replaces the run's between money events.
void DashboardUI::OnUpdate() {
  // The walk over the children comes last, so it is made only once a reopened store is ready.
  if (!GS::Inst || !qm::PlayerPrefs::Instance().reopenedReady() || !NothingOpenOver()) return;
  if (GS::Inst->TakeOverReopenedStore()) SetuserDetail();
}

// Tells whether the lobby is uncovered. The bet popup is asked directly, and any other active
// child missing from ownChildren_ counts as open, which includes coins still in flight. Until
// OnStart has filled that list, the lobby's own active children count too, so no store is taken
// over that early.
bool DashboardUI::NothingOpenOver() const {
  if (BetSelectUI::Inst && BetSelectUI::Inst->node().activeSelf()) return false;
  for (const auto& child : node().children()) {
    const bool own =
        std::find(ownChildren_.begin(), ownChildren_.end(), child.get()) != ownChildren_.end();
    if (!own && child->activeSelf()) return false;
  }
  return true;
}

void DashboardUI::OnDestroyed() {
  if (Inst == this) Inst = nullptr;
}

// A feature's button shows once its screen exists; the later features bring their screens.
void DashboardUI::BindFeatureButtons() {
  const GS* gs = GS::Inst;
  auto has = [](const std::string& name) { return qm::refs::TemplateExists(name); };
  // Both the hook and the popup's template are needed. This binding is made once, in OnCreated, so
  // the hook must be plugged in before the lobby is created.
  const bool quests = LobbyHooks::openQuests && gs && has(gs->QuestPopup);
  SetFeatureShown("quest", quests);
  SetFeatureShown("achievements", quests);
  SetFeatureShown("miniGame", has(hilowPrefeb));
  SetFeatureShown("setting", gs && has(gs->settingPrefeb));
  SetFeatureShown("getchips", gs && has(gs->freeRoulleteprefeb));
  for (qm::Button* profile : FindButtons(node(), "profile")) {
    profile->disabledTint = qm::Color::White();  // the picture looks the same either way
    profile->setInteractable(gs && has(gs->profilePrefeb));
  }
  // Unlike the feature buttons above, these two stay in view and merely stop responding while the
  // scene is missing.
  const bool hazariOpen = qm::World::HasScene("HazariPlaying");
  for (const char* command : {"hazari", "playNow"}) {
    for (qm::Button* button : FindButtons(node(), command)) button->setInteractable(hazariOpen);
  }
}

void DashboardUI::SetFeatureShown(const std::string& command, bool shown) {
  for (qm::Button* button : FindButtons(node(), command)) button->node().SetActive(shown);
}

void DashboardUI::OnStart() {
  if (!GS::Inst) {
    qm::EngineWarning("DashboardUI: the game state is missing; the lobby stays empty");
    return;
  }
  GS& gs = *GS::Inst;
  // The list must be taken before the checks below open anything. A popup recorded here would pass
  // for the lobby's own, and NothingOpenOver would then overlook it.
  for (const auto& child : node().children()) ownChildren_.push_back(child.get());
  SetuserDetail();
  _questpath = BuildPath(_curvequestRef);
  _achievpath = BuildPath(_curveAchevRef);
  // Kept in a local because the flag is cleared below, before the last step needs it.
  const bool firstShowing = gs.fromSplash;
  if (gs.fromSplash) {
    FirstStartCheck();
  } else {
    node().StartSequence(HideBannerRepeatedly());
  }
  gs.fromSplash = false;
  DailyCheck();
  if (LobbyHooks::writeCloudSave) LobbyHooks::writeCloudSave();
  // Last, so that it shows over whatever the start opened.
  if (firstShowing) unsaved::ShowIfCannotSave(node());
}

// Redraws the user's block from the profile and reports the chips on the way. It needs GS::Inst
// and the widgets found in OnCreated, and can be called again whenever the profile changes.
void DashboardUI::SetuserDetail() {
  GS& gs = *GS::Inst;
  // The profile always exists here. An empty name is one the user chose (the rename field may be
  // cleared); it must not throw away the chips and statistics with it.
  if (LobbyHooks::reportChips) LobbyHooks::reportChips(std::to_string(gs.myProfile.userChip));
  profilePic->setPicture(gs.profilePic);
  userChip->setText(GS::FormatNumber(gs.myProfile.userChip));
  userName->setText(gs.myProfile.UserName);
  UpdateQuest();
}

void DashboardUI::UpdateQuest() {
  // The quest manager counts as present only when both count hooks are set; with either one
  // missing, both counts are zero and both badges are hidden.
  const bool counted = LobbyHooks::HasQuestManager();
  const int achievements = counted ? LobbyHooks::achievementCount() : 0;
  const int quests = counted ? LobbyHooks::questCount() : 0;
  achievemnentCount->setText(std::to_string(achievements));
  questCountText->setText(std::to_string(quests));
  // Each badge's holder is the parent of its count.
  achievemnentCount->node().parent()->SetActive(achievements > 0);
  questCountText->node().parent()->SetActive(quests > 0);
}

// Turns the four marks into one curve through GS::AddCurve. OnStart stores the result, so moving
// the marks later does not change the stored path, while ShowCredit reads its starting mark
// afresh.
std::vector<qm::Vec2> DashboardUI::BuildPath(
    const std::array<qm::Node*, kCurvePoints>& refs) const {
  std::vector<qm::Vec2> points;
  for (const qm::Node* ref : refs) {
    points.push_back(qm::Camera::ScreenToWorld(qm::Camera::WorldToScreen(ref->worldPosition())));
  }
  return GS::AddCurve(points, kPathSegments);
}

void DashboardUI::FirstStartCheck() {
  GS& gs = *GS::Inst;
  if (gs.isAppInstall(kPlayGamesPackage)) {
    // Sign-in is tried when no choice is stored or the stored one is 1; any other value leaves the
    // user alone.
    if (!qm::PlayerPrefs::Instance().HasKey("playgames") ||
        qm::PlayerPrefs::Instance().GetInt("playgames") == 1)
      gs.AuthenticateGPG();
    return;
  }
  const int checks = qm::PlayerPrefs::Instance().GetInt("GplusCount", 0);
  // The counter goes up on each start that gets here, so the reminder shows at counts 0, 5, 10 and
  // so on.
  if (checks % kPlayGamesReminderEvery == 0) {
    gs.ShowToastMsg("Google play games required for save your game progress and data.", 2);
  }
  qm::PlayerPrefs::Instance().SetInt("GplusCount", checks + 1);
  qm::PlayerPrefs::Instance().Commit();
}

// No banner may linger from a table: hidden at once and then twice a second for a while.
qm::Sequence DashboardUI::HideBannerRepeatedly() {
  for (int call = 0; call < kBannerHideCalls; ++call) {
    // The first call does not wait. Ten waits of half a second follow, so the last of the eleven
    // calls comes about five seconds after the start.
    if (call > 0) co_await qm::WaitForSecondsRealtime(kBannerHideInterval);
    HideBanner();
  }
}

// The daily quests are reset before the wheel is opened over the lobby. Today's date is stored as
// soon as the wheel has been asked for, without waiting for a spin, so the next check compares
// against today.
void DashboardUI::DailyCheck() {
  if (!LobbyHooks::isNewDay || !LobbyHooks::isNewDay()) return;
  if (LobbyHooks::resetDailyQuest) LobbyHooks::resetDailyQuest();
  OpenScreen(GS::Inst->rouletePrefeb, false);
  TimerController::StoreLaunchDate();
}

// Handles the command text of any lobby button. Each match returns at once, and an unknown command
// does nothing beyond the button sound. Branches that open a popup without OpenScreen's sound flag
// play that sound themselves where they want it.
void DashboardUI::OnDashboardBtnClick(const std::string& command) {
  if (!GS::Inst) return;
  GS& gs = *GS::Inst;
  gs.PlaySFX(kSfxButton);
  if (command == "ginrummy") return OpenTableSelection(GameMode::ginrummy);
  if (command == "hazari") return OpenTableSelection(GameMode::hazari);
  if (command == "playNow") return QuickPlay();
  if (command == "quest" || command == "achievements") {
    gs.PlaySFX(kSfxPopupOpen);
    if (LobbyHooks::openQuests) LobbyHooks::openQuests(node(), command == "achievements");
    return;
  }
  if (command == "miniGame") return OpenScreen(hilowPrefeb, false);
  if (command == "profile") return OpenScreen(gs.profilePrefeb, true);
  if (command == "setting") return OpenScreen(gs.settingPrefeb, true);
  if (command == "howToPlay") {
    HowToPlayUI::Open(node(), "ginrummy");
    return;
  }
  if (command == "getchips") return OpenScreen(gs.freeRoulleteprefeb, true);
  if (command == "leaderboard") return Leaderboard();
  if (command == "share") return Share();
  if (command == "rate") {
    gs.PlaySFX(kSfxPopupOpen);
    gs.OpenLink(gs.androidAppLink);
    return;
  }
  if (command == "moregame") gs.OpenLink(gs.getStoreURL());
}

void DashboardUI::OpenTableSelection(GameMode mode) {
  GS& gs = *GS::Inst;
  // The mode is set before the chip check, so it stays changed even if the alert is shown instead
  // of the bet popup.
  gs._gameMode = mode;
  const auto kind = mode == GameMode::hazari ? qm::TableKind::Hazari : qm::TableKind::Gin;
  if (!qm::CanOpenTable(kind, gs.myProfile.userChip, gs.bootAmounts)) return ShowNotEnoughCoins();
  if (BetSelectUI::Inst) BetSelectUI::Inst->InitBetPopup();
}

void DashboardUI::QuickPlay() {
  GS& gs = *GS::Inst;
  gs._gameMode = GameMode::hazari;
  if (!qm::CanOpenTable(qm::TableKind::Hazari, gs.myProfile.userChip, gs.bootAmounts)) {
    return ShowNotEnoughCoins();
  }
  // A true result leaves the opening to the callback, so this call must end here; otherwise the
  // table would be requested twice.
  if (unsaved::AskBeforeBoot(node(), [this] { OpenQuickPlayTable(); })) return;
  OpenQuickPlayTable();
}

// Runs either straight from QuickPlay or later, from the callback of the question. The boot is
// worked out here so that it follows the chips held at that moment. All of the table's settings
// must be in the state before the play scene is requested.
void DashboardUI::OpenQuickPlayTable() {
  GS& gs = *GS::Inst;
  if (Preloader::Inst) Preloader::Inst->PreloaderOnOff(true);
  gs.boot_amount = qm::QuickPlayBoot(gs.myProfile.userChip, gs.bootAmounts);
  gs.totalPlayer = 4;
  gs.RequestLoadPlayScene();
}

void DashboardUI::OpenScreen(const std::string& templateName, bool popupSound) {
  if (popupSound) GS::Inst->PlaySFX(kSfxPopupOpen);
  if (!qm::refs::TemplateExists(templateName)) {
    qm::EngineWarning("DashboardUI: no screen " + templateName + " yet");
    return;
  }
  qm::Instantiate(templateName, node());
}

// The alert template must carry an Alert_UI on its root node, since the component is used
// directly.
void DashboardUI::ShowNotEnoughCoins() {
  auto& alert = *qm::Instantiate(GS::Inst->alertPrefeb, node()).GetComponent<Alert_UI>();
  alert.Show("Alert", "You do not have enough coins to play!", {1});
}

void DashboardUI::Leaderboard() {
  // An unset hook is treated like a signed-out user, and both get the alert below.
  if (LobbyHooks::playGamesSignedIn && LobbyHooks::playGamesSignedIn()) {
    if (LobbyHooks::showLeaderboard) LobbyHooks::showLeaderboard();
    return;
  }
  auto& alert = *qm::Instantiate(GS::Inst->alertPrefeb, node()).GetComponent<Alert_UI>();
  alert.Show("Leaderboard", "Please sign in with google play services for access leaderboard.",
             {6, 7});
}

// The desktop has no share sheet: the message goes to the clipboard for the user to paste.
void DashboardUI::Share() {
  GS& gs = *GS::Inst;
  qm::Links::SetClipboardText(gs._shareTxt + gs.androidAppLink);
  gs.ShowToastMsg("Share message copied to the clipboard.", 2);
}

// The credit is made before the show, and the amount that Credit returns is what gets animated.
void DashboardUI::PathAnimation(int64_t coin, const std::vector<qm::Vec2>& path, bool isQuestUp) {
  ShowCredit(ChipLedger::Credit(*GS::Inst, MoneyKind::QuestBonus, coin), path, isQuestUp);
}

void DashboardUI::ShowCredit(int64_t coin, const std::vector<qm::Vec2>& path, bool isQuestUp) {
  GS& gs = *GS::Inst;
  _isQuestUp = isQuestUp;
  // The profile already includes the coins, so the counter starts at the balance less the credit:
  // with 1500 chips after a credit of 500, it runs from 1000 to 1500.
  const auto from = static_cast<float>(gs.myProfile.userChip - coin);
  const auto to = static_cast<float>(gs.myProfile.userChip);
  _StartAdding->SetTrigger("Start");
  qm::Tween::Value(
      userChip->node(), from, to, kCoinFlightSeconds,
      [this](float value) { userChip->setText(GS::FormatNumber(static_cast<int64_t>(value))); })
      .UseRealTime()
      .OnComplete(node(), [this] { _StartAdding->SetTrigger("Stop"); });
  const qm::Vec2 start = (isQuestUp ? _curvequestRef : _curveAchevRef)[0]->worldPosition();
  node().StartSequence(CoinFlight(coin, path, start));
  // The notice outlives the lobby: it runs on the state object, which every scene keeps.
  gs.node().StartSequence(gs.ShowCustomToastMessage(coin, kCoinFlightSeconds));
}

// The path is taken by value because this sequence goes on after ShowCredit has returned; a
// reference could dangle after the first wait.
qm::Sequence DashboardUI::CoinFlight(int64_t /*coin*/, std::vector<qm::Vec2> path, qm::Vec2 start) {
  GS::Inst->PlaySFX(kSfxChips);
  // Fourteen coins leave 0.1 s apart, the last about 1.3 s after the first. With a flight of 2 s
  // it lands near 3.3 s, after the counter has stopped.
  for (int i = 0; i < kFlyingCoins; ++i) {
    LaunchCoin(path, start);
    co_await qm::WaitForSecondsRealtime(kCoinInterval);
  }
}

// Starts one coin, which then looks after itself: the path and scale tweens last equally long, and
// the end of the scale tween destroys the node. The callbacks hold a reference to the coin, so
// nothing added here may use it beyond that moment.
void DashboardUI::LaunchCoin(const std::vector<qm::Vec2>& path, qm::Vec2 start) {
  qm::Node& coin = qm::Instantiate(coinPrefeb, node());
  coin.setWorldPosition(start);
  qm::Tween::MovePath(coin, path, kCoinFlightSeconds, qm::Space::World)
      .Ease(qm::Ease::OutExpo)
      .UseRealTime();
  qm::Tween::Scale(coin, kCoinEndScale, kCoinFlightSeconds)
      .Ease(qm::Ease::OutExpo)
      .UseRealTime()
      .OnComplete([&coin] { coin.Destroy(); });
  // The engine turns only in the screen's plane, so the tilt about the vertical axis shows as
  // the coin's width narrowing by the cosine of the angle, applied after the scale tween.
  auto tilt = [&coin](float degrees) {
    // This multiplies the width the coin has now, so it relies on the scale tween having just set
    // a fresh one. Without that, the cosines would compound from frame to frame. At 60 degrees the
    // width is halved.
    qm::Vec2 scale = coin.localScale();
    coin.setLocalScale({scale.x * std::cos(degrees * 3.14159265f / 180.f), scale.y});
  };
  qm::Tween::Value(coin, 0, kCoinTiltDegrees, 0.4f, tilt).Ease(qm::Ease::InExpo).UseRealTime();
  // The delay equals the first tilt's length, so the two run back to back and finish at 1.2 s,
  // before the coin is destroyed at 2 s.
  qm::Tween::Value(coin, kCoinTiltDegrees, 0, 0.8f, tilt)
      .Ease(qm::Ease::OutExpo)
      .Delay(0.4f)
      .UseRealTime();
}

qm::Json DashboardUI::DescribeState() const {
  return StateFieldTable().Whole(*this);
}

// The table is built on the first call and lives as long as the program, so a reference to it
// stays valid. Its readers follow widget pointers, so they need a dashboard whose OnCreated has
// run.
const qm::StateFields<DashboardUI>& DashboardUI::StateFieldTable() {
  using T = const DashboardUI&;
  static const qm::StateFields<DashboardUI> fields{
      {"userName", [](T d) { return qm::Json(d.userName->text); }},
      {"userChip", [](T d) { return qm::Json(d.userChip->text); }},
      {"questBadge", [](T d) { return qm::Json(d.questCountText->node().parent()->activeSelf()); }},
      {"achievementBadge",
       [](T d) { return qm::Json(d.achievemnentCount->node().parent()->activeSelf()); }},
      {"buttons", [](T d) {
         // Starting from an empty array makes a lobby with no shown button read as [] and not as
         // null.
         qm::Json buttons = qm::Json::array();
         CollectShownCommands(d.node(), buttons);
         return buttons;
       }}};
  return fields;
}
