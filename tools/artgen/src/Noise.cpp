/*
 * Fills a coarse grid with random values and blends the four grid points around a position, then
 * layers finer grids for detail.
 */
#include "Noise.h"

#include "engine/core/Random.h"

namespace qm::art {

// The two extra columns and rows cover the cut-off fraction and the far neighbour: width 100 with
// cells of 32 gives 5 columns, and x = 99 reads columns 3 and 4.
ValueNoise::ValueNoise(int width, int height, float cellSize)
    : columns_(static_cast<int>(static_cast<float>(width) / cellSize) + 2),
      rows_(static_cast<int>(static_cast<float>(height) / cellSize) + 2),
      cellSize_(cellSize) {
  values_.resize(static_cast<size_t>(columns_ * rows_));
  for (float& v : values_) v = static_cast<float>(Random::Value());
}

float ValueNoise::Grid(int x, int y) const {
  // Positions beyond the grid reuse its edge values.
  x = std::clamp(x, 0, columns_ - 1);
  y = std::clamp(y, 0, rows_ - 1);
  return values_[static_cast<size_t>(y * columns_ + x)];
}

float ValueNoise::At(Vec2 p) const {
  float gx = p.x / cellSize_, gy = p.y / cellSize_;
  int x0 = static_cast<int>(std::floor(gx)), y0 = static_cast<int>(std::floor(gy));
  float tx = SmoothStep(0, 1, gx - static_cast<float>(x0));
  float ty = SmoothStep(0, 1, gy - static_cast<float>(y0));
  float top = Grid(x0, y0) + (Grid(x0 + 1, y0) - Grid(x0, y0)) * tx;
  float bottom = Grid(x0, y0 + 1) + (Grid(x0 + 1, y0 + 1) - Grid(x0, y0 + 1)) * tx;
  return top + (bottom - top) * ty;
}

// Dividing by the summed weights (1 + 0.5 + 0.25 for three octaves) keeps the range; no octaves
// give 0.5.
float ValueNoise::Fractal(const std::vector<ValueNoise>& octaves, Vec2 p) {
  float sum = 0, weight = 0, amplitude = 1;
  for (const ValueNoise& octave : octaves) {
    sum += octave.At(p) * amplitude;
    weight += amplitude;
    amplitude *= 0.5f;
  }
  return weight > 0 ? sum / weight : 0.5f;
}

std::vector<ValueNoise> NoiseOctaves(int width, int height, float largestCell, int count) {
  std::vector<ValueNoise> octaves;
  for (int i = 0; i < count; ++i) {
    octaves.emplace_back(width, height, largestCell / static_cast<float>(1 << i));
  }
  return octaves;
}

}  // namespace qm::art
