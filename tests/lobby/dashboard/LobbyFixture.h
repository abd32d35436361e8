#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/CoreRegistration.h"
#include "core/state/GS.h"
#include "engine/core/Random.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/UiComponents.h"
#include "lobby/betselect/BetSelectUI.h"
#include "lobby/dashboard/DashboardUI.h"
#include "lobby/dashboard/RegisterLobby.h"
#include "platform/Paths.h"
#include "platform/PlayerPrefs.h"
#include "platform/ToastHelper.h"
#include "shared/Alert_UI.h"
#include "shared/HowToPlayUI.h"
#include "support/AppWorld.h"

namespace lobbytest {

// The lobby scene in a headless World over a fresh data folder, with the game state kept from a
// first scene as the splash keeps it.
class LobbyTest : public testsupport::AppWorldTest {
 protected:
  void SetUp() override {
    AppWorldTest::SetUp();
    qm::RegisterUiComponents();
    RegisterCore();
    RegisterAlert();
    RegisterHowToPlay();
    RegisterLobby();
    qm::Random::Seed(11);
    StartWithGameState();
  }

  static GS& State() { return *GS::Inst; }

  DashboardUI& OpenLobby(int64_t chips = 50000) {
    State().myProfile.userChip = chips;
    world_->LoadScene("Dashboard");
    Step();
    Step();
    return *DashboardUI::Inst;
  }

  // The alert open under the dashboard, or null.
  static Alert_UI* OpenAlert() {
    return DashboardUI::Inst ? DashboardUI::Inst->node().GetComponentInChildren<Alert_UI>()
                             : nullptr;
  }
  static bool PopupOpen() { return BetSelectUI::Inst && BetSelectUI::Inst->isOpen(); }
  static long ToastCount(const std::string& text) {
    auto recent = ToastHelper::Recent();
    return std::count(recent.begin(), recent.end(), text);
  }
};

}  // namespace lobbytest
