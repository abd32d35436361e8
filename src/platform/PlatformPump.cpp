#include "platform/PlatformPump.h"

#include "engine/scene/Node.h"
#include "platform/Http.h"

namespace qm {

void PlatformPump::Install(Node& persistentRoot) {
  persistentRoot.CreateChild("PlatformPump").AddComponent<PlatformPump>();
}

void PlatformPump::OnUpdate() {
  Http::Instance().Poll();
}

}  // namespace qm
