#pragma once

#include <vector>

#include "engine/scene/Component.h"

namespace qm {
class Node;
class Text;
}  // namespace qm

// One row of the Hazari scoreboard: the round's number and each seat's points in it.
class Hazari_RoundCell : public qm::Component {
 public:
  qm::Node* PinkBG = nullptr;
  std::vector<qm::Text*> playersText;
  qm::Text* roundText = nullptr;
  std::vector<int> scoreList;

  // isFirst marks the latest round, which is highlighted.
  void Init(const std::vector<int>& data, int index, bool isFirst);

  void OnCreated() override;
};
