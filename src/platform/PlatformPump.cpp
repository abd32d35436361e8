/*
 * Ties the main-thread queue to the scene through a component on a child of the persistent root.
 */
#include "platform/PlatformPump.h"

#include "engine/scene/Node.h"
#include "platform/MainThread.h"

namespace qm {

void PlatformPump::Install(Node& persistentRoot) {
  persistentRoot.CreateChild("PlatformPump").AddComponent<PlatformPump>();
}

void PlatformPump::OnUpdate() {
  MainThreadQueue::Instance().Drain();
}

bool PlatformPump::Animating() const {
  // Can still be true right after OnUpdate, when a drained job posted another.
  return MainThreadQueue::Instance().pending() > 0;
}

}  // namespace qm
