#pragma once

#include <vector>

namespace qm::art {

// Mono samples at kSampleRate, peak-normalised below full scale and faded at both ends.
using Samples = std::vector<float>;

Samples ClickSound();       // 0: soft button click
Samples ChipsSound();       // 2: chips clinking
Samples TurnChimeSound();   // 3: two-note chime for the user's turn
Samples CardFlickSound();   // 4: card flick
Samples PopupOpenSound();   // 5: short rising swoosh
Samples PopupCloseSound();  // 6: short falling swoosh

}  // namespace qm::art
