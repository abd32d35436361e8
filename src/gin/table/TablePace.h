#pragma once

#include "engine/sequence/Sequence.h"

namespace gin {

// The game speed of the settings applies to everything the Gin table times: its real-time waits
// go through TableWait, and its delayed calls and tweens run on the game clock, which the table
// speeds up while it is open. At the normal speed both are exactly the times written.
qm::SequenceAwaiter TableWait(float seconds);

// Sets the game clock's scale to the chosen speed (called as the table opens and every frame, so
// a change in the settings takes effect at once), and back to 1 when the table closes.
void ApplyTablePace();
void ResetTablePace();

}  // namespace gin
