#pragma once

#include <string>

#include "engine/scene/Component.h"

namespace qm {
class Image;
class Node;
class Text;
}  // namespace qm

// One seat of the Hazari table: picture, name, chips, the glow while the seat is on turn and the
// points it has taken this round.
class Hazari_Player : public qm::Component {
 public:
  qm::Image* Profile = nullptr;
  qm::Node* glow = nullptr;
  qm::Node* coinsRef = nullptr;
  qm::Text* userName = nullptr;
  qm::Text* coinsTxt = nullptr;
  qm::Text* pointsTxt = nullptr;
  int playerScore = 0;

  void Clear();
  void UpdateScore(int score);
  void ShowGlow(bool on);
  bool glowing() const;
  std::string name() const;

  void OnCreated() override;
  void OnStart() override { Clear(); }
};
