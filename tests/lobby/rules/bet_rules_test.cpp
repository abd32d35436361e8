/*
 * Pins down which stakes, called boots, a player may use for a given number of chips. Tables of
 * cases cover whether a table opens at all, the boot that quick play picks, and the range and
 * starting position of the boot slider; plain tests cover a custom boot list and the points
 * slider. Most rows sit on either side of a limit, because the rules differ in whether the exact
 * limit still counts.
 */
#include "lobby/rules/BetRules.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace qm {
namespace {

struct OpenCase {
  TableKind kind;
  int64_t chips;
  bool opens;
};

// gtest finds this overload by the argument's type and uses it to name the case; otherwise it
// would print the struct's raw bytes.
void PrintTo(const OpenCase& c, std::ostream* os) {
  *os << (c.kind == TableKind::Gin ? "gin " : "hazari ") << c.chips;
}

class CanOpenTableTest : public testing::TestWithParam<OpenCase> {};

TEST_P(CanOpenTableTest, SmallestBootMustBeBelowTheAllowance) {
  EXPECT_EQ(CanOpenTable(GetParam().kind, GetParam().chips), GetParam().opens);
}

// The rows fit a Gin allowance of a fifth in whole numbers: 2504 / 5 = 500 is not above the
// smallest boot of 500, while 2505 / 5 = 501 is. For Hazari the limit is the chips themselves, so
// 501 opens and 500 does not.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, CanOpenTableTest,
    testing::Values(OpenCase{TableKind::Gin, 2500, false}, OpenCase{TableKind::Hazari, 2500, true},
                    OpenCase{TableKind::Gin, 2504, false}, OpenCase{TableKind::Gin, 2505, true},
                    OpenCase{TableKind::Hazari, 2505, true},
                    OpenCase{TableKind::Hazari, 500, false}, OpenCase{TableKind::Hazari, 501, true},
                    OpenCase{TableKind::Gin, 0, false}));

struct QuickCase {
  int64_t chips;
  int64_t boot;
};

void PrintTo(const QuickCase& c, std::ostream* os) {
  *os << c.chips;
}

class QuickPlayBootTest : public testing::TestWithParam<QuickCase> {};

TEST_P(QuickPlayBootTest, HighestBootCoveredFiveTimesOver) {
  EXPECT_EQ(QuickPlayBoot(GetParam().chips), GetParam().boot);
}

// Five times the boot must be less than the chips: 5000 does not reach the 1000 boot, 5001 does.
// Too few chips still give 500, and the top boot of 500000 holds however many there are.
INSTANTIATE_TEST_SUITE_P(Chips, QuickPlayBootTest,
                         testing::Values(QuickCase{600, 500}, QuickCase{0, 500},
                                         QuickCase{5000, 500}, QuickCase{5001, 1000},
                                         QuickCase{1000000, 150000}, QuickCase{1000001, 200000},
                                         QuickCase{2500001, 500000}, QuickCase{100000000, 500000}));

// The name becomes the end of the test's name, so it must be unique and made of letters, digits or
// underscores.
struct SliderCase {
  const char* name;
  int64_t chips;
  int64_t remembered;
  int maxIndex;
  int value;
  int64_t boot;
};

void PrintTo(const SliderCase& c, std::ostream* os) {
  *os << c.name;
}

class SliderSetupTest : public testing::TestWithParam<SliderCase> {};

TEST_P(SliderSetupTest, OffersBootsUpToAFifthAndPreselectsTheRememberedOne) {
  const BootSlider slider = SliderSetup(GetParam().chips, GetParam().remembered);
  EXPECT_EQ(slider.maxIndex, GetParam().maxIndex);
  EXPECT_EQ(slider.value, GetParam().value);
  EXPECT_EQ(slider.boot, GetParam().boot);
}

// Here a boot equal to a fifth is offered, unlike in quick play: 75000 / 5 = 15000 adds index 7. A
// remembered 6000 moves up to the next boot, 7000, and 20000 is held at the last one offered,
// 10000.
INSTANTIATE_TEST_SUITE_P(
    Sliders, SliderSetupTest,
    testing::Values(SliderCase{"SixtyThousandUpToTenThousand", 60000, 0, 6, 0, 500},
                    SliderCase{"RememberedSevenThousand", 60000, 7000, 6, 5, 7000},
                    SliderCase{"RememberedBetweenBoots", 60000, 6000, 6, 5, 7000},
                    SliderCase{"RememberedAboveTheMaximum", 60000, 20000, 6, 6, 10000},
                    SliderCase{"FifthEqualToABootOffersIt", 75000, 0, 7, 0, 500},
                    SliderCase{"EveryBoot", 2500000, 0, 18, 0, 500},
                    SliderCase{"RememberedAboveEveryBoot", 2500000, 900000, 18, 18, 500000},
                    SliderCase{"FifthBelowTheSmallest", 1000, 3000, 0, 0, 500}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SliderSetupTest, UsesTheBootListItIsGiven) {
  const std::vector<int64_t> boots = {100, 200, 400};
  // A fifth of 1500 is 300, which leaves 100 and 200. The remembered 250 would move up to 400, but
  // that is out of reach, so index 1 is chosen.
  const BootSlider slider = SliderSetup(1500, 250, boots);
  EXPECT_EQ(slider.maxIndex, 1);
  EXPECT_EQ(slider.value, 1);
  EXPECT_EQ(slider.boot, 200);
  // With no boots there is nothing to return, so both functions throw.
  EXPECT_THROW(SliderSetup(1500, 0, std::span<const int64_t>()), std::invalid_argument);
  EXPECT_THROW(QuickPlayBoot(1500, std::span<const int64_t>()), std::invalid_argument);
}

TEST(PointsSliderTest, ShowsTheTargetAtEachIndex) {
  const char* labels[] = {"Point : 10", "Point : 50", "Point : 100", "Point : 150"};
  for (int index = 0; index < 4; ++index) {
    EXPECT_EQ(PointsAtSlider(index), kPointsAmounts[index]);
    EXPECT_EQ(PointLabel(index), labels[index]);
  }
  // An index past the end gives the last target.
  EXPECT_EQ(PointsAtSlider(7), 150);
}

}  // namespace
}  // namespace qm
