/*
 * Works out which tables and boots a chip balance can afford. Boot lists must be ascending,
 * because the first entry is taken as the smallest and the searches rely on the order.
 * SmallestBoot also serves as the check that throws on an empty list before anything is indexed.
 */
#include "lobby/rules/BetRules.h"

#include <algorithm>
#include <stdexcept>

namespace qm {
namespace {

int64_t SmallestBoot(std::span<const int64_t> boots) {
  if (boots.empty()) throw std::invalid_argument("no boot amounts");
  return boots.front();
}

// Highest index whose boot passes the test, 0 when none does.
template <typename Test>
int HighestIndexWhere(std::span<const int64_t> boots, Test test) {
  for (int i = static_cast<int>(boots.size()) - 1; i > 0; --i) {
    if (test(boots[i])) return i;
  }
  return 0;
}

}  // namespace

bool CanOpenTable(TableKind kind, int64_t chips, std::span<const int64_t> boots) {
  // The division drops the remainder: with a smallest boot of 500, Gin stays shut at 2504 chips
  // (allowance 500) and opens at 2505 (501).
  const int64_t allowance = kind == TableKind::Hazari ? chips : chips / 5;
  return SmallestBoot(boots) < allowance;
}

int64_t QuickPlayBoot(int64_t chips, std::span<const int64_t> boots) {
  SmallestBoot(boots);
  return boots[HighestIndexWhere(boots, [chips](int64_t boot) { return boot * 5 < chips; })];
}

BootSlider SliderSetup(int64_t chips, int64_t rememberedBoot, std::span<const int64_t> boots) {
  SmallestBoot(boots);
  const int64_t fifth = chips / 5;
  BootSlider slider;
  slider.maxIndex = HighestIndexWhere(boots, [fifth](int64_t boot) { return boot <= fifth; });
  const auto atLeast = std::lower_bound(boots.begin(), boots.end(), rememberedBoot);
  // With 30000 chips and 9000 remembered, the search lands on index 6 (10000) but maxIndex is 4,
  // so the slider starts on 5000. The cap also catches a remembered boot above the whole list,
  // where the search returns the end.
  slider.value = std::min(static_cast<int>(atLeast - boots.begin()), slider.maxIndex);
  slider.boot = boots[slider.value];
  return slider;
}

int64_t PointsAtSlider(int index) {
  const int last = static_cast<int>(kPointsAmounts.size()) - 1;
  return kPointsAmounts[std::clamp(index, 0, last)];
}

std::string PointLabel(int index) {
  return "Point : " + std::to_string(PointsAtSlider(index));
}

}  // namespace qm
