#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "hazari/rules/HazariScoreSheet.h"

namespace qm {
class Node;
class Text;
}  // namespace qm

// "Hand 1: Ava 70 · Hand 2: You 95 · ...": how a round's points were won, with the board's names.
std::string HandDetailLine(const HazariRules::RoundHands& hands,
                           const std::vector<std::string>& names);

// One row of the Hazari scoreboard: the round's number, each seat's points in it and, under
// them, the hands that won those points.
class Hazari_RoundCell : public qm::Component {
 public:
  qm::Node* PinkBG = nullptr;
  std::vector<qm::Text*> playersText;
  qm::Text* roundText = nullptr;
  qm::Text* handText = nullptr;
  std::vector<int> scoreList;

  // isFirst marks the latest round, which is highlighted.
  void Init(const std::vector<int>& data, int index, bool isFirst,
            const std::string& handDetail = "");
  std::string handDetailShown() const;

  void OnCreated() override;
};
