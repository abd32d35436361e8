/*
 * Gathers the toasts, links, sounds, scene changes and platform questions of the game state,
 * mostly by handing each call to an engine or platform helper. Messages to the player go through
 * ShowToastMsg, which also logs the text. Sounds and sign-in are skipped when their switch, clip,
 * network or hook is absent, and DescribeState turns the live state into JSON without changing it.
 */
#include "core/state/GS.h"

#include <nlohmann/json.hpp>
#include "core/state/StoredRecords.h"
#include "core/util/Formatting.h"
#include "engine/resources/Picture.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "platform/Audio.h"
#include "platform/Links.h"
#include "platform/Log.h"
#include "platform/Reachability.h"
#include "platform/ToastHelper.h"
#include "platform/playgames/PlayGamesPlatform.h"

void GS::LoadNextLevel(const std::string& sceneName) {
  qm::World::Current().LoadScene(sceneName);
}

void GS::ShowToastMsg(const std::string& text, int duration) {
  qm::Log::Warn(text);
  ToastHelper::ShowToast(text, duration);
}

// A coroutine: the amount and the delay are taken by value, so they outlast the caller's variables
// during the wait. The toast uses this object afterwards, so it must still exist by then.
qm::Sequence GS::ShowCustomToastMessage(int64_t chips, float wait) {
  co_await qm::WaitForSecondsRealtime(wait);
  ShowToastMsg(std::to_string(chips) + " chips added to your account.", 2);
}

// Where no browser opens, the address is copied and shown, so the player can take it elsewhere.
void GS::OpenLink(const std::string& url) {
  // The callback holds its own copy of the address and looks up Inst when it runs instead of
  // capturing this. The destructor clears Inst, so with no game state left the address is still
  // copied but no toast is shown.
  qm::Links::OpenUrl(url, [url] {
    qm::Links::SetClipboardText(url);
    if (GS::Inst) GS::Inst->ShowToastMsg(std::string(kNoBrowser) + url, 4);
  });
}

std::string GS::FormatNumber(int64_t n) {
  // The leading :: picks the free function; without it the method would call itself without end.
  // HexToColor and AddCurve need it for the same reason.
  return ::FormatNumber(n);
}

void GS::PlaySFX(int id) {
  // Ids index _Clips, so the range is checked before the lookup. Id 1 passes this check but holds
  // a null clip, which the next line skips.
  if (!isSoundOn || !SFX || id < 0 || id >= static_cast<int>(_Clips.size())) return;
  if (_Clips[id]) SFX->Play(*_Clips[id]);
}

qm::Color GS::HexToColor(const std::string& hex) {
  return ::HexToColor(hex);
}

std::vector<qm::Vec2> GS::AddCurve(const std::vector<qm::Vec2>& points, int segmentsCount) {
  return ::AddCurve(points, segmentsCount);
}

// True for the Play Games package alone, and only while its service reports itself installed; any
// other name is logged and gives false.
bool GS::isAppInstall(const std::string& packageName) {
  // The desktop's Play Games is the app's own folder service, there once it is set up.
  if (packageName == qm::PlayGamesPlatform::kPackageName &&
      qm::PlayGamesPlatform::Instance().installed())
    return true;
  // The desktop has no package manager to ask for a launch intent.
  qm::Log::Info("exception no package manager on this platform for " + packageName);
  return false;
}

bool GS::internetAvail() const {
  return qm::IsNetworkReachable();
}

void GS::AuthenticateGPG() {
  if (!internetAvail()) return;
  // The hook is empty until Play Games attaches its sign-in, and calling an empty std::function
  // would throw.
  if (onAuthenticateGplus) {
    onAuthenticateGplus();
  } else {
    qm::Log::Info("AuthenticateGPG: Play Games is not available yet");
  }
}

std::string GS::getStoreURL() const {
  return "https://play.google.com/store/apps/developer?id=Quillmoor+Studio";
}

// Each seat must have its robot set, as getRobo does, because _detail is dereferenced here.
// Missing pictures become empty names, and the deck is given only as its card count.
nlohmann::json GS::DescribeState() const {
  nlohmann::json seats = nlohmann::json::array();
  for (const auto& seat : roboDetails) {
    seats.push_back({{"_detail", *seat->_detail},
                     {"player_cards", CardNames(seat->player_cards)},
                     {"playerDeadwood", seat->playerDeadwood},
                     {"playertotalPoint", seat->playertotalPoint},
                     {"playerProPic", seat->playerProPic ? seat->playerProPic->name() : ""}});
  }
  nlohmann::json robots = nlohmann::json::array();
  for (const auto& robot : ROBODetails.RoboPlayerDetails) robots.push_back(*robot);
  return {{"totalPlayer", totalPlayer},
          {"turnNumber", turnNumber},
          {"isVibrateOn", isVibrateOn},
          {"isSoundOn", isSoundOn},
          {"fromSplash", fromSplash},
          {"roundNumber", roundNumber},
          {"_gameMode", GameModeName(_gameMode)},
          {"boot_amount", boot_amount},
          {"betPoint", betPoint},
          {"straight_boot_amount", straight_boot_amount},
          {"gin_boot_amount", gin_boot_amount},
          {"oklahoma_boot_amount", oklahoma_boot_amount},
          {"ginRobot", GinRobotName(ginRobot)},
          {"session", static_cast<int>(session)},
          {"totalCards", totalCards.size()},
          {"tempProfilePath", tempProfilePath},
          {"GameIconPath", GameIconPath},
          {"currentLevel", currentLevel},
          {"CurrentLevelChips", CurrentLevelChips},
          {"isFirstInQuest", isFirstInQuest},
          {"version", version},
          {"RuleURL", RuleURL},
          {"profilePic", profilePic ? profilePic->name() : ""},
          {"ROBODetails", robots},
          {"roboDetails", seats},
          {"DailyQuests", DailyQuests},
          {"mileStoneQuests", mileStoneQuests}};
}
