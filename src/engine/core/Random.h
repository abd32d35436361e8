#pragma once

#include <cstdint>
#include <random>

namespace qm {

// The one seedable source of randomness for the whole app, so a seed replays a whole session.
class Random {
 public:
  static void Seed(uint64_t seed) { engine() = std::mt19937_64(seed); }

  // Uniform in [0, 1).
  static double Value() { return std::uniform_real_distribution<double>(0.0, 1.0)(engine()); }

  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive on an empty range.
  static int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine());
  }

  // Uniform float in [min, max].
  static float Range(float min, float max) {
    return min + static_cast<float>(Value()) * (max - min);
  }

 private:
  static std::mt19937_64& engine() {
    static std::mt19937_64 source(std::random_device{}());
    return source;
  }
};

}  // namespace qm
