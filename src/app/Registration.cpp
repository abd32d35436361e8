#include "app/Registration.h"

#include "core/CoreRegistration.h"
#include "engine/driver/DemoFixture.h"
#include "engine/ui/UiComponents.h"
#include "gin/rules/GinCalls.h"
#include "hazari/rules/HazariCalls.h"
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
}
