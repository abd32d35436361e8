#pragma once

#include "engine/scene/Component.h"

namespace qm {
class Node;
}

// The first screen: it stays up until the ad service lets the app go on to the lobby.
class SplashUI : public qm::Component {
 public:
  static SplashUI* Inst;
  ~SplashUI() override;
  void OnCreated() override;
  void loadScene();

  qm::Node* LoginUI = nullptr;
  bool isDailyBonus = false;
};
