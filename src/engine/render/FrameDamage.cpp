#include "engine/render/FrameDamage.h"

#include <algorithm>
#include <limits>

namespace qm {

namespace {

// Past this many cells the matching table costs more than drawing the middle of the frame again.
constexpr size_t kMaxMatchCells = size_t(1) << 18;
// Past this many changed draws the boxes are not worth sorting out: one box holds them all.
constexpr size_t kMaxLooseBoxes = 64;

bool Meet(const PixelBox& a, const PixelBox& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool Holds(const PixelBox& outer, const PixelBox& inner) {
  return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
         outer.bottom >= inner.bottom;
}

// Adds the bounds of the draws that an order-keeping matching of equal hashes leaves without a
// partner: a longest common subsequence of what lies between the common head and tail.
void AddUnmatched(const std::vector<DrawFootprint>& before, const std::vector<DrawFootprint>& after,
                  std::vector<PixelBox>& out) {
  size_t n = before.size(), m = after.size(), head = 0, tail = 0;
  while (head < n && head < m && before[head].hash == after[head].hash) ++head;
  while (tail < n - head && tail < m - head &&
         before[n - 1 - tail].hash == after[m - 1 - tail].hash)
    ++tail;
  const DrawFootprint* b = before.data() + head;
  const DrawFootprint* a = after.data() + head;
  const size_t bn = n - head - tail, an = m - head - tail;
  if (bn == 0 || an == 0 || (bn + 1) * (an + 1) > kMaxMatchCells) {
    for (size_t i = 0; i < bn; ++i) out.push_back(b[i].bounds);
    for (size_t j = 0; j < an; ++j) out.push_back(a[j].bounds);
    return;
  }
  // common[i][j]: the longest matching of b[i..] with a[j..].
  const size_t width = an + 1;
  std::vector<uint16_t> common((bn + 1) * width, 0);
  for (size_t i = bn; i-- > 0;) {
    for (size_t j = an; j-- > 0;) {
      common[i * width + j] =
          b[i].hash == a[j].hash ? uint16_t(common[(i + 1) * width + j + 1] + 1)
                                 : std::max(common[(i + 1) * width + j], common[i * width + j + 1]);
    }
  }
  size_t i = 0, j = 0;
  while (i < bn && j < an) {
    if (b[i].hash == a[j].hash) {
      ++i, ++j;
    } else if (common[(i + 1) * width + j] >= common[i * width + j + 1]) {
      out.push_back(b[i++].bounds);
    } else {
      out.push_back(a[j++].bounds);
    }
  }
  for (; i < bn; ++i) out.push_back(b[i].bounds);
  for (; j < an; ++j) out.push_back(a[j].bounds);
}

// Joins boxes while a union costs no more pixels than its two parts, and until at most
// `maxBoxes` are left, each time the pair whose union adds the fewest pixels.
void Consolidate(std::vector<PixelBox>& boxes, size_t maxBoxes) {
  std::erase_if(boxes, IsEmpty);
  if (boxes.size() > kMaxLooseBoxes) {
    PixelBox all = boxes.front();
    for (const PixelBox& box : boxes) all = UnionOf(all, box);
    boxes.assign(1, all);
    return;
  }
  while (boxes.size() > 1) {
    int64_t cheapest = std::numeric_limits<int64_t>::max();
    size_t first = 0, second = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
      for (size_t j = i + 1; j < boxes.size(); ++j) {
        int64_t added = AreaOf(UnionOf(boxes[i], boxes[j])) - AreaOf(boxes[i]) - AreaOf(boxes[j]);
        if (added < cheapest) cheapest = added, first = i, second = j;
      }
    }
    if (cheapest > 0 && boxes.size() <= maxBoxes) return;
    boxes[first] = UnionOf(boxes[first], boxes[second]);
    boxes.erase(boxes.begin() + std::ptrdiff_t(second));
  }
}

}  // namespace

bool IsEmpty(const PixelBox& box) {
  return box.right <= box.left || box.bottom <= box.top;
}

int64_t AreaOf(const PixelBox& box) {
  return IsEmpty(box) ? 0 : int64_t(box.right - box.left) * (box.bottom - box.top);
}

PixelBox UnionOf(const PixelBox& a, const PixelBox& b) {
  if (IsEmpty(a)) return b;
  if (IsEmpty(b)) return a;
  return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
          std::max(a.bottom, b.bottom)};
}

PixelBox IntersectionOf(const PixelBox& a, const PixelBox& b) {
  return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
          std::min(a.bottom, b.bottom)};
}

std::vector<PixelBox> DamageBetween(const std::vector<DrawFootprint>& before,
                                    const std::vector<DrawFootprint>& after, size_t maxBoxes) {
  std::vector<PixelBox> boxes;
  AddUnmatched(before, after, boxes);
  Consolidate(boxes, std::max<size_t>(maxBoxes, 1));
  // A draw that must be drawn whole pulls the boxes it meets out to its bounds; that may make
  // them meet further such draws.
  for (bool grown = !boxes.empty(); grown;) {
    grown = false;
    for (const DrawFootprint& draw : after) {
      if (draw.clipExact || IsEmpty(draw.bounds)) continue;
      for (PixelBox& box : boxes) {
        if (Meet(box, draw.bounds) && !Holds(box, draw.bounds)) {
          box = UnionOf(box, draw.bounds);
          grown = true;
        }
      }
    }
    if (grown) Consolidate(boxes, std::max<size_t>(maxBoxes, 1));
  }
  return boxes;
}

}  // namespace qm
