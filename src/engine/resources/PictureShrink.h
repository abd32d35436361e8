#pragma once

#include <cstdint>
#include <vector>

#include "engine/resources/Picture.h"

namespace qm {

// How the words of a shrunk copy are laid out: as a Picture holds them, or as SDL textures and
// the software blitter take them.
enum class PixelOrder { Rgba, Argb };

// A w x h copy of the picture, no larger than it, in which each pixel averages the block of
// source pixels it covers, colour weighted by alpha (transparent edges do not darken), rounded to
// the nearest value.
std::vector<uint32_t> AreaAverage(const Picture& picture, int w, int h, PixelOrder order);

}  // namespace qm
