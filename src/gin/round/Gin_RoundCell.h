#pragma once

#include <cstdint>
#include <vector>

#include "core/cards/Card.h"
#include "core/robots/RobotRecords.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

namespace qm {
class Image;
class Node;
class OpacityGroup;
class Text;
}  // namespace qm

class GinRoundTable;
class Gin_RoundCardCell;

// One seat's row on the settlement screen: its picture, name, hand laid out as melds and
// deadwood, the deadwood counted card by card, and its running total.
class Gin_RoundCell : public qm::Component {
 public:
  qm::Text* playerName = nullptr;
  qm::Text* playerDeadwood = nullptr;
  qm::Text* totalPoint = nullptr;
  // The winner's row shows how its points came about.
  qm::Text* working = nullptr;
  qm::Image* playerPic = nullptr;
  qm::Node* cardsParent = nullptr;
  qm::Node* _deadwoodRef = nullptr;
  qm::Node* youTag = nullptr;
  qm::Node* knockTag = nullptr;
  qm::Node* ginTag = nullptr;
  qm::OpacityGroup* deadwoodRefBg = nullptr;
  SeatPtr _info;
  int32_t resultCount = 0;
  bool isLocalUser = false;
  std::vector<Gin_RoundCardCell*> _Cards;
  bool addDummy = false;
  int64_t deadwood = 0;
  bool first = false;

  // The table whose finished-row count the row reports to; set by the screen.
  GinRoundTable* table = nullptr;

  void OnCreated() override;

  // A robot row: name, picture and total from its seat record, then its hand.
  void SetPlayerDetail();
  void SetCards(const CardList& cards);
  qm::Sequence ShowCardAndDeadwoodPoints(CardList cards);
  qm::Sequence CollectCardsDeadwood(int64_t amount, float time);
  static void TargetReach(qm::Node& object);

  // The deadwood box starts small and comes to full size with the first counted card.
  static constexpr float kDeadwoodBoxRestScale = 0.6f;
};
