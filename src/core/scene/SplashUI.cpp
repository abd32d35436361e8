/*
 * Runs the splash screen and hands over to the dashboard. OnCreated insists that the game state
 * exists, which lets loadScene use GS::Inst without a test; loadScene then settles the session and
 * starts the level change.
 */
#include "core/scene/SplashUI.h"

#include <nlohmann/json.hpp>

#include "core/scene/Preloader.h"
#include "core/state/GS.h"
#include "engine/resources/Assets.h"
#include "engine/scene/Node.h"
#include "platform/PlayerPrefs.h"

SplashUI* SplashUI::Inst = nullptr;

SplashUI::~SplashUI() {
  if (Inst == this) Inst = nullptr;
}

void SplashUI::OnCreated() {
  // Every screen after this one stands on the game state the splash scene creates.
  if (!GS::Inst) throw qm::AssetError("Splash.json: the scene has no GS object");
  Inst = this;
  LoginUI = node().FindDeep("LoginUI");
}

void SplashUI::loadScene() {
  if (Preloader::Inst) Preloader::Inst->PreloaderOnOff(true);
  auto& prefs = qm::PlayerPrefs::Instance();
  // Guest is stored only when no session is set. The session is then read back from the
  // preferences in either case, so the stored value replaces the one in memory.
  if (GS::Inst->session == GameSession::None) {
    prefs.SetInt("session", static_cast<int>(GameSession::Guest));
    prefs.Commit();
  }
  GS::Inst->session = static_cast<GameSession>(prefs.GetInt("session", 0));
  GS::Inst->LoadNextLevel("Dashboard");
}
