// Which parts of the canvas a retained frame draws again.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/FrameDamage.h"

namespace qm {
// Named, so that a unity build of the suite keeps these helpers apart from other files'.
namespace frame_damage_test {
namespace {

DrawFootprint At(uint64_t hash, PixelBox bounds, bool clipExact = true) {
  return {hash, bounds, clipExact};
}

bool Inside(const PixelBox& inner, const PixelBox& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}

bool Touches(const PixelBox& a, const std::vector<PixelBox>& boxes) {
  for (const PixelBox& box : boxes)
    if (!IsEmpty(IntersectionOf(a, box))) return true;
  return false;
}

// Every pixel of `box` lies in one of `boxes`.
bool CoveredBy(const PixelBox& box, const std::vector<PixelBox>& boxes) {
  for (int y = box.top; y < box.bottom; ++y)
    for (int x = box.left; x < box.right; ++x) {
      bool in = false;
      for (const PixelBox& b : boxes)
        in = in || (x >= b.left && x < b.right && y >= b.top && y < b.bottom);
      if (!in) return false;
    }
  return true;
}

const PixelBox kFelt{0, 0, 1280, 720};
const PixelBox kCardA{100, 100, 200, 230}, kCardB{400, 100, 500, 230}, kCardC{700, 500, 800, 630};
const PixelBox kMoved{110, 100, 210, 230};

struct Case {
  std::string name;
  std::vector<DrawFootprint> before, after;
  std::vector<PixelBox> mustCover;  // changed pixels
  std::vector<PixelBox> mustMiss;   // pixels no change touches
};

TEST(FrameDamageTest, BoxesHoldWhatChangedAndLeaveTheRest) {
  const std::vector<Case> cases = {
      {"nothing changed",
       {At(1, kFelt), At(2, kCardA)},
       {At(1, kFelt), At(2, kCardA)},
       {},
       {kFelt}},
      {"a card moved",
       {At(1, kFelt), At(2, kCardA), At(3, kCardB)},
       {At(1, kFelt), At(4, kMoved), At(3, kCardB)},
       {kCardA, kMoved},
       {kCardB, kCardC}},
      {"a card added between",
       {At(1, kFelt), At(2, kCardA), At(3, kCardB)},
       {At(1, kFelt), At(2, kCardA), At(5, kCardC), At(3, kCardB)},
       {kCardC},
       {kCardA, kCardB}},
      {"a card gone",
       {At(1, kFelt), At(2, kCardA), At(3, kCardB)},
       {At(1, kFelt), At(3, kCardB)},
       {kCardA},
       {kCardB, kCardC}},
      {"two cards drawn the other way round",
       {At(1, kFelt), At(2, kCardA), At(4, kMoved)},
       {At(1, kFelt), At(4, kMoved), At(2, kCardA)},
       {IntersectionOf(kCardA, kMoved)},  // elsewhere each pixel still has one card
       {kCardB}},
      {"the clear colour changed",
       {At(1, kFelt), At(2, kCardA)},
       {At(9, kFelt), At(2, kCardA)},
       {kFelt},
       {}},
  };
  for (const Case& c : cases) {
    const std::vector<PixelBox> boxes = DamageBetween(c.before, c.after);
    if (c.mustCover.empty()) {
      EXPECT_TRUE(boxes.empty()) << c.name;
    }
    for (const PixelBox& box : c.mustCover) EXPECT_TRUE(CoveredBy(box, boxes)) << c.name;
    for (const PixelBox& box : c.mustMiss) {
      if (IsEmpty(box)) continue;
      // The untouched card may share a box with a change only where the two overlap.
      bool overlapsChange = false;
      for (const PixelBox& change : c.mustCover)
        overlapsChange = overlapsChange || !IsEmpty(IntersectionOf(box, change));
      if (!overlapsChange) {
        EXPECT_FALSE(Touches(box, boxes)) << c.name;
      }
    }
  }
}

// A stretched draw cannot be cut by a box: a box that meets it grows to hold it, and that may
// reach a further one; one it does not meet stays out.
TEST(FrameDamageTest, DrawsThatCannotBeCutAreHeldWhole) {
  const PixelBox glow{150, 150, 450, 260}, farGlow{900, 400, 1100, 500},
      chained{440, 240, 600, 300};
  const std::vector<DrawFootprint> before = {At(1, kFelt), At(2, glow, false),
                                             At(3, chained, false), At(4, farGlow, false),
                                             At(5, kCardA)};
  std::vector<DrawFootprint> after = before;
  after[4] = At(6, kMoved);
  const std::vector<PixelBox> boxes = DamageBetween(before, after);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_TRUE(Inside(glow, boxes[0]));
  EXPECT_TRUE(Inside(chained, boxes[0]));
  EXPECT_TRUE(Inside(UnionOf(kCardA, kMoved), boxes[0]));
  EXPECT_FALSE(Touches(farGlow, boxes));
}

// Scattered changes end in no more boxes than asked for, and still hold every change.
TEST(FrameDamageTest, ManyScatteredChangesShareAFewBoxes) {
  std::vector<DrawFootprint> before{At(1, kFelt)}, after{At(1, kFelt)};
  std::vector<PixelBox> changed;
  for (int i = 0; i < 20; ++i) {
    PixelBox box{(i % 5) * 250, (i / 5) * 180, (i % 5) * 250 + 40, (i / 5) * 180 + 30};
    before.push_back(At(100 + i, box));
    after.push_back(At(200 + i, box));
    changed.push_back(box);
  }
  const std::vector<PixelBox> boxes = DamageBetween(before, after, 4);
  EXPECT_LE(boxes.size(), 4u);
  for (const PixelBox& box : changed) EXPECT_TRUE(CoveredBy(box, boxes));
}

}  // namespace
}  // namespace frame_damage_test
}  // namespace qm
