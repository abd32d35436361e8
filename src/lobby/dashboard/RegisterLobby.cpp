/*
 * Connects the lobby with the rest of the program. RegisterLobby makes its components creatable by
 * name, adds its sections to the driver's state, and fills the hooks through which the tables, the
 * wheel, the alerts and the lobby reach ads, Play Games and the dashboard. Each hook looks up its
 * target's Inst when called, so hooks can be plugged in before the target exists and do nothing,
 * or answer false, while it is absent.
 */
#include "lobby/dashboard/RegisterLobby.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/driver/StateFields.h"
#include "engine/driver/StateRegistry.h"
#include "engine/scene/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "gin/round/GinRoundAds.h"
#include "gin/table/GinTableHooks.h"
#include "hazari/table/HazariTableHooks.h"
#include "lobby/betselect/BetSelectUI.h"
#include "lobby/dashboard/DashboardUI.h"
#include "lobby/dashboard/LobbyHooks.h"
#include "lobby/wheel/RouleteUI.h"
#include "services/ads/AdsManager.h"
#include "services/playgames/GoogleLeaderboard.h"
#include "shared/Alert_UI.h"

namespace {

void PlugAdsIntoGinScreens() {
  GinRoundAds::bannerVisibility = [](bool isVisible, bool destroy) {
    if (AdsManager::Inst) AdsManager::Inst->ADMOB_BannerVisibility(isVisible, destroy);
  };
  GinRoundAds::interstitial = [](bool isMandatory) {
    if (AdsManager::Inst) AdsManager::Inst->showInterstitialAd(isMandatory);
  };
  GinTableHooks::showBanner = [] {
    if (AdsManager::Inst) AdsManager::Inst->ADMOB_ShowBanner("top");
  };
  HazariTableHooks::showBanner = [] {
    if (AdsManager::Inst) AdsManager::Inst->ADMOB_ShowBanner("top-right");
  };
  // These copy the functions as they are now, so they must follow the two assignments above;
  // copied earlier, they would be empty.
  HazariTableHooks::bannerVisibility = GinRoundAds::bannerVisibility;
  HazariTableHooks::interstitial = GinRoundAds::interstitial;
}

void PlugPlayGamesIntoLobby() {
  LobbyHooks::playGamesSignedIn = [] {
    return GoogleLeaderboard::Inst && GoogleLeaderboard::Inst->socialAuthenitcated();
  };
  LobbyHooks::showLeaderboard = [] {
    if (GoogleLeaderboard::Inst) GoogleLeaderboard::Inst->AuthenticateANDShowLeaderboard();
  };
  LobbyHooks::reportChips = [](const std::string& chips) {
    // The text must be a whole number, since std::stoll throws on anything it cannot read; the
    // dashboard sends std::to_string of the chips.
    if (GoogleLeaderboard::Inst) GoogleLeaderboard::Inst->AuthenticateANDReport(std::stoll(chips));
  };
  LobbyHooks::writeCloudSave = [] {
    if (GoogleLeaderboard::Inst) GoogleLeaderboard::Inst->WriteUpdateData();
  };
  RouleteUI::authenticateGplusService = [] {
    if (GoogleLeaderboard::Inst) GoogleLeaderboard::Inst->AuthenticateGplusService();
  };
  // This one runs the other way: the service calls back so that an open lobby shows the restored
  // profile.
  GoogleLeaderboard::onDetailsRestored = [] {
    if (DashboardUI::Inst) DashboardUI::Inst->SetuserDetail();
  };
}

}  // namespace

void RegisterLobby() {
  auto& components = qm::ComponentRegistry::Instance();
  // A factory of its own is needed so that the template's fields are applied before the component
  // is handed over.
  components.Register("DashboardUI", [](const qm::Json& fields) {
    auto dashboard = std::make_unique<DashboardUI>();
    dashboard->Configure(fields);
    return dashboard;
  });
  components.Register<BetSelectUI>("BetSelectUI");

  auto& state = qm::StateRegistry::Instance();
  state.Register("popup", [] {
    // A closed or absent bet popup reads as null in the state.
    if (BetSelectUI::Inst && BetSelectUI::Inst->node().activeSelf()) {
      return BetSelectUI::Inst->DescribeState();
    }
    return qm::Json();
  });
  qm::RegisterFieldSection<DashboardUI>(
      "dashboard", [] { return static_cast<const DashboardUI*>(DashboardUI::Inst); },
      DashboardUI::StateFieldTable());

  Alert_UI::refreshDashboard = [] {
    if (DashboardUI::Inst) DashboardUI::Inst->SetuserDetail();
  };
  PlugAdsIntoGinScreens();
  PlugPlayGamesIntoLobby();
}
