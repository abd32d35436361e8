#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace qm {

class Node;

// Holds another node's sequences and delayed calls for as long as its own node exists: a
// question over a table keeps the table waiting, and it goes on where it was once the question
// closes, by whatever way.
class TimerHold : public Component {
 public:
  static void WhileOpen(Node& popup, const Node& held);

  void OnDestroyed() override;
  ~TimerHold() override;

 private:
  void Let();
  uint64_t heldId_ = 0;
};

}  // namespace qm
