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
#include "lobby/alert/Alert_UI.h"
#include "lobby/betselect/BetSelectUI.h"
#include "lobby/dashboard/DashboardUI.h"
#include "lobby/dashboard/RegisterLobby.h"
#include "platform/Paths.h"
#include "platform/PlayerPrefs.h"
#include "platform/ToastHelper.h"

namespace lobbytest {

// The lobby scene in a headless World over a fresh data folder, with the game state kept from a
// first scene as the splash keeps it.
class LobbyTest : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60;

  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("qm-lobby-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(dir_);
    qm::Paths::Init(dir_.string());
    qm::Assets::SetRoot(QM_ASSET_DIR);
    qm::Assets::SetArtRoot(QM_ART_DIR);
    qm::PlayerPrefs::Instance().Open(qm::Paths::DataDir());
    qm::RegisterUiComponents();
    RegisterCore();
    RegisterAlert();
    RegisterLobby();
    qm::Random::Seed(11);
    world_ = std::make_unique<qm::World>();
    world_->sceneRoot().CreateChild("GS").AddComponent<GS>();
    Step();
  }

  void TearDown() override {
    world_.reset();
    qm::PlayerPrefs::Instance().Close();
    std::filesystem::remove_all(dir_);
  }

  static GS& State() { return *GS::Inst; }

  DashboardUI& OpenLobby(int64_t chips = 50000) {
    State().myProfile.userChip = chips;
    world_->LoadScene("Dashboard");
    Step();
    Step();
    return *DashboardUI::Inst;
  }

  void Step() { world_->Step(kFrame); }
  void StepFor(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) Step();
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

  std::filesystem::path dir_;
  std::unique_ptr<qm::World> world_;
};

}  // namespace lobbytest
