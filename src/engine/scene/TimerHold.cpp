/*
 * Ties one scheduler hold to the popup's lifetime through a component on it, which remembers the
 * held node by id.
 */
#include "engine/scene/TimerHold.h"

#include <utility>

#include "engine/scene/Node.h"
#include "engine/scene/Scheduler.h"
#include "engine/scene/World.h"

namespace qm {

void TimerHold::WhileOpen(Node& popup, const Node& held) {
  if (!World::Exists() || &popup == &held) return;
  auto& hold = popup.AddComponent<TimerHold>();
  hold.heldId_ = held.id();
  World::Current().scheduler().Hold(held, &popup);
}

void TimerHold::Let() {
  // Zeroing the id first makes a second call return early, so one hold is released at most once.
  const uint64_t id = std::exchange(heldId_, 0);
  if (!id || !World::Exists()) return;
  if (Node* held = Node::FindById(id)) World::Current().scheduler().Release(*held, &node());
}

void TimerHold::OnDestroyed() {
  Let();
}

}  // namespace qm
