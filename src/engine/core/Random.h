#pragma once

#include <cstdint>
#include <random>

namespace qm {

// The one seedable source of randomness for the whole app, so a seed replays a whole session.
class Random {
 public:
  static void Seed(uint64_t seed) { engine() = std::mt19937_64(seed); }

  // Uniform in [0, 1).
  static double Value() { return UnitFrom(engine()()); }

  // Uniform integer in [minInclusive, maxExclusive); returns minInclusive on an empty range.
  static int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const uint64_t span = uint64_t(int64_t(maxExclusive) - minInclusive);
    return int(int64_t(minInclusive) + int64_t(Below(span, engine())));
  }

  // The standard distributions are the library's own (libstdc++ and libc++ draw differently
  // from the same engine), so a seed would replay another session in the browser build. These
  // are spelled out, as libstdc++ draws them, so the desktop's sequences stay as they were.
  // A 64-bit draw as a double in [0, 1): x / 2^64, and just below 1 where that rounds up.
  static double UnitFrom(uint64_t x) {
    const double unit = double(x) / 18446744073709551616.0;
    return unit < 1.0 ? unit : 0x1.fffffffffffffp-1;
  }
  // Uniform in [0, span) for 0 < span < 2^63, by multiplying out (Lemire's method): the high half
  // of draw * span, drawing again while the low half falls in the biased sliver.
  template <class Engine>
  static uint64_t Below(uint64_t span, Engine& draw) {
    unsigned __int128 product = (unsigned __int128)draw() * span;
    uint64_t low = uint64_t(product);
    if (low < span) {
      const uint64_t threshold = (0 - span) % span;
      while (low < threshold) {
        product = (unsigned __int128)draw() * span;
        low = uint64_t(product);
      }
    }
    return uint64_t(product >> 64);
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
