/*
 * Runs the registration functions one after another: engine UI and demo fixture, core, services,
 * the rule calls, then the shared, Gin, Hazari and lobby parts. It holds no state and no check for
 * an earlier call. The app's start calls it before the session is started, in a browser page as on
 * the desktop.
 */
#include "app/Registration.h"

#include "core/CoreRegistration.h"
#include "engine/driver/DemoFixture.h"
#include "engine/ui/UiComponents.h"
#include "gin/calls/GinCalls.h"
#include "gin/round/RegisterGinRound.h"
#include "gin/table/GinTableRegistry.h"
#include "hazari/calls/HazariCalls.h"
#include "hazari/table/HazariTableRegistry.h"
#include "lobby/calls/LobbyCalls.h"
#include "lobby/dashboard/RegisterLobby.h"
#include "lobby/hilo/HiLoGameScript.h"
#include "lobby/profile/StatsUI.h"
#include "lobby/profile/UserProfileUI.h"
#include "lobby/progression/RegisterProgression.h"
#include "lobby/settings/SettingUI.h"
#include "services/ServicesRegistration.h"
#include "shared/Alert_UI.h"
#include "shared/HowToPlayUI.h"

void RegisterEverything() {
  qm::RegisterUiComponents();
  qm::DemoFixture::Register();
  RegisterCore();
  RegisterServices();
  RegisterHazariCalls();
  qm::RegisterGinRuleCalls();
  qm::RegisterLobbyRuleCalls();
  RegisterAlert();
  RegisterHowToPlay();
  RegisterGinTable();
  RegisterGinRound();
  RegisterHazariTable();
  RegisterLobby();
  RegisterSettings();
  RegisterStats();
  RegisterHiLo();
  RegisterProgression();
  RegisterProfile();
}
