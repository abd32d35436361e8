#pragma once

#include "ArtWriter.h"
#include "Text.h"

namespace qm::art {

// Draws every picture and sound of the app into `out`, then its manifest.
void GenerateAll(FontBook& fonts, ArtWriter& out);

}  // namespace qm::art
