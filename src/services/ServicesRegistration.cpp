/*
 * Makes the services layer reachable by name: component types for templates, two state reports
 * and, through RegisterServicesCalls, the driver's calls.
 */
#include "services/ServicesRegistration.h"

#include <memory>
#include <nlohmann/json.hpp>

#include "engine/driver/StateRegistry.h"
#include "engine/template/ComponentRegistry.h"
#include "platform/ads/HouseVideoPlayer.h"
#include "services/ads/AdmobAdManagar.h"
#include "services/ads/AdsManager.h"
#include "services/calls/ServicesCalls.h"
#include "services/network/NetworkCheck.h"
#include "services/playgames/GoogleLeaderboard.h"
#include "services/playgames/LeaderboardUI.h"

void RegisterServices() {
  auto& components = qm::ComponentRegistry::Instance();
  components.Register<AdsManager>("AdsManager");
  // This one needs its own factory because the template's fields must reach Configure before the
  // client is handed over.
  components.Register("AdmobAdManagar", [](const qm::Json& fields) {
    auto client = std::make_unique<AdmobAdManagar>();
    client->Configure(fields);
    return client;
  });
  components.Register<qm::HouseVideoPlayer>("HouseVideoPlayer");
  components.Register<NetworkCheck>("NetworkCheck");
  components.Register<GoogleLeaderboard>("GoogleLeaderboard");
  components.Register<LeaderboardUI>("LeaderboardUI");

  // Inst is looked up at each query, not at registration, so the component may come and go; while
  // there is none the report is a null JSON value.
  qm::StateRegistry::Instance().Register("ads", []() -> qm::Json {
    return AdmobAdManagar::Inst ? AdmobAdManagar::Inst->DescribeState() : qm::Json();
  });
  qm::StateRegistry::Instance().Register("playGames", []() -> qm::Json {
    return GoogleLeaderboard::Inst ? GoogleLeaderboard::Inst->DescribeState() : qm::Json();
  });
  RegisterServicesCalls();
}
