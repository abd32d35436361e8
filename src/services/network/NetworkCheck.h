#pragma once

#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

// Probes a web address every few seconds while the network is reachable and publishes whether
// it answers.
class NetworkCheck : public qm::Component {
 public:
  static float RespTime;
  static int Speed;
  int MissCounter = 0;
  bool isPongReceived = false;
  bool is_Robot = false;
  std::string BaseURL;

  static bool IsInternetConnection();

  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;

 private:
  qm::Sequence ProbeLoop();
  void PingOnServer();
  void Judge();
  bool probeInFlight_ = false;
  // Shared with in-flight requests, which may answer after this component is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
