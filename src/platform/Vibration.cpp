/*
 * Counts vibration requests in a process-wide atomic, so that concurrent calls are not lost, and
 * logs them.
 */
#include "platform/Vibration.h"

#include <atomic>

#include "platform/Log.h"

namespace qm {
namespace {

std::atomic<int>& Counter() {
  static std::atomic<int> calls{0};
  return calls;
}

}  // namespace

void Vibration::Vibrate() {
  ++Counter();
  Log::Info("Vibrate");
}

int Vibration::count() {
  return Counter();
}

}  // namespace qm
