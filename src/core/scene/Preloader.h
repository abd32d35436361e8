#pragma once

#include "engine/scene/Component.h"

namespace qm {
class Node;
}

// The full-screen busy overlay of a scene, shown while the app moves to another scene.
class Preloader : public qm::Component {
 public:
  static Preloader* Inst;
  ~Preloader() override;
  void OnCreated() override;
  void PreloaderOnOff(bool isOn);
  bool isOn() const;

 private:
  qm::Node* child = nullptr;
};
