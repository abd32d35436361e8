#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace qm {

// The boots offered at the tables, ascending, as the game state holds them.
inline constexpr std::array<int64_t, 19> kBootAmounts = {
    500,   1000,  2000,  3000,  5000,   7000,   10000,  15000,  20000, 25000,
    30000, 40000, 50000, 75000, 100000, 150000, 200000, 300000, 500000};

// The Gin match targets offered by the points slider.
inline constexpr std::array<int64_t, 4> kPointsAmounts = {10, 50, 100, 150};

enum class TableKind { Gin, Hazari };

// Hazari opens when the smallest boot is below the chips, Gin when it is below a fifth of them.
bool CanOpenTable(TableKind kind, int64_t chips, std::span<const int64_t> boots = kBootAmounts);

// Quick play picks the highest boot the chips cover five times over (strictly), else the
// smallest.
int64_t QuickPlayBoot(int64_t chips, std::span<const int64_t> boots = kBootAmounts);

struct BootSlider {
  int maxIndex = 0;  // the slider runs from 0 to maxIndex
  int value = 0;
  int64_t boot = 0;  // the amount at value
};

// The slider offers the boots up to a fifth of the chips (always at least the smallest) and
// starts on the lowest boot not below the remembered one, kept within its range. Throws
// std::invalid_argument for an empty boot list.
BootSlider SliderSetup(int64_t chips, int64_t rememberedBoot,
                       std::span<const int64_t> boots = kBootAmounts);

// The match target at a points-slider index (clamped to 0..3), and its label "Point : N".
int64_t PointsAtSlider(int index);
std::string PointLabel(int index);

}  // namespace qm
