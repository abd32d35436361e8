#include "services/network/NetworkCheck.h"

#include "engine/scene/Node.h"
#include "platform/Http.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"

float NetworkCheck::RespTime = 0;
int NetworkCheck::Speed = 1;

bool NetworkCheck::IsInternetConnection() {
  return qm::IsNetworkReachable();
}

void NetworkCheck::OnCreated() {
  // The probe runs for the app's whole run, not just the splash scene it is created in.
  node().DontDestroyOnLoad();
  Speed = 1;
  if (BaseURL.empty()) BaseURL = qm::Settings::Get("BaseURL");
}

void NetworkCheck::OnStart() {
  node().StartSequence(ProbeLoop());
}

void NetworkCheck::OnDestroyed() {
  *alive_ = false;
}

qm::Sequence NetworkCheck::ProbeLoop() {
  co_await qm::WaitForSecondsRealtime(2);
  for (;;) {
    while (!IsInternetConnection()) co_await qm::WaitForSecondsRealtime(1);
    isPongReceived = false;
    PingOnServer();
    co_await qm::WaitForSecondsRealtime(is_Robot ? 3.f : 2.f);
    Judge();
  }
}

// One probe at a time: a server that never answers, or a clock that runs faster than the wall's
// (headless waits), would otherwise gather a connection each round. A probe still out when
// its round is judged counts as a miss.
void NetworkCheck::PingOnServer() {
  if (BaseURL.empty() || probeInFlight_) return;
  probeInFlight_ = true;
  std::weak_ptr<bool> alive = alive_;
  qm::Http::Instance().Get(BaseURL + "check", [this, alive](const qm::HttpResult& result) {
    auto still = alive.lock();
    if (!still || !*still) return;
    probeInFlight_ = false;
    isPongReceived = result.ok;
  });
}

void NetworkCheck::Judge() {
  if (isPongReceived) {
    Speed = 1;
    MissCounter = 0;
    RespTime = 0;
  } else {
    ++MissCounter;
    if (MissCounter > 2) Speed = 0;
    RespTime = 100;
  }
}
