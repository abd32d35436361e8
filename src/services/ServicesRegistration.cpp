#include "services/ServicesRegistration.h"

#include "engine/template/ComponentRegistry.h"
#include "services/ads/AdsManager.h"
#include "services/network/NetworkCheck.h"

void RegisterServices() {
  auto& components = qm::ComponentRegistry::Instance();
  components.Register<AdsManager>("AdsManager");
  components.Register<NetworkCheck>("NetworkCheck");
}
