/*
 * Turns one pace factor into two matching speeds: waits are multiplied by it and the game clock by
 * its inverse, so at 0.5 a 2 second wait takes 1 second and the clock runs at 2.
 */
#include "gin/table/TablePace.h"

#include "core/options/PlayOptions.h"
#include "engine/scene/World.h"
#include "gin/table/TablePace.h"

namespace gin {

qm::SequenceAwaiter TableWait(float seconds) {
  return qm::WaitForSecondsRealtime(seconds * PlayOptions::Current().pace());
}

void ApplyTablePace() {
  const float scale = 1.f / PlayOptions::Current().pace();
  if (qm::Time::timeScale() != scale) qm::Time::setTimeScale(scale);
}

void ResetTablePace() {
  qm::Time::setTimeScale(1.f);
}

}  // namespace gin
