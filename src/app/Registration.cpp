#include "app/Registration.h"

#include "core/CoreRegistration.h"
#include "engine/driver/DemoFixture.h"
#include "engine/ui/UiComponents.h"
#include "gin/round/RegisterGinRound.h"
#include "gin/rules/GinCalls.h"
#include "gin/table/GinTableRegistry.h"
#include "hazari/rules/HazariCalls.h"
#include "lobby/alert/Alert_UI.h"
#include "lobby/dashboard/RegisterLobby.h"
#include "lobby/rules/LobbyCalls.h"
#include "services/ServicesRegistration.h"

void RegisterEverything() {
  qm::RegisterUiComponents();
  qm::DemoFixture::Register();
  RegisterCore();
  RegisterServices();
  RegisterHazariCalls();
  qm::RegisterGinRuleCalls();
  qm::RegisterLobbyRuleCalls();
  RegisterAlert();
  RegisterGinTable();
  RegisterGinRound();
  RegisterLobby();
}
