#pragma once

#include <cstdint>

#include "engine/scene/Component.h"

namespace qm {

class Node;

// Holds the sequences and delayed calls of another node and of everything below it, but for its
// own node's (the question's), for as long as its own node exists: a question over a table keeps
// the table and its cards waiting, and they go on where they were once it closes, by whatever way.
class TimerHold : public Component {
 public:
  static void WhileOpen(Node& popup, const Node& held);

  // The hold ends with the question's node (a World torn down drops its holds itself).
  void OnDestroyed() override;

 private:
  void Let();
  uint64_t heldId_ = 0;
};

}  // namespace qm
