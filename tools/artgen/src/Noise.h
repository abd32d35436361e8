#pragma once

#include <vector>

#include "Geometry.h"

namespace qm::art {

// Smoothly interpolated random values on a grid: cloth mottling, wood grain wobble.
// The values come from qm::Random, so a fixed seed gives the same texture every build.
class ValueNoise {
 public:
  ValueNoise(int width, int height, float cellSize);
  // In [0, 1], continuous across cells.
  float At(Vec2 p) const;
  // Several octaves summed, still in [0, 1].
  static float Fractal(const std::vector<ValueNoise>& octaves, Vec2 p);

 private:
  float Grid(int x, int y) const;

  int columns_;
  int rows_;
  float cellSize_;
  std::vector<float> values_;
};

std::vector<ValueNoise> NoiseOctaves(int width, int height, float largestCell, int count);

}  // namespace qm::art
