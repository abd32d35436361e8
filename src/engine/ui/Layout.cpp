/*
 * Places a node's active children one after another along one axis and aligns them across it.
 * Rebuild does the same arithmetic for rows and columns by working in main and cross coordinates,
 * and horizontal_ decides which is x. Positions are measured from the node's centre, with Start at
 * the negative end.
 */
#include "engine/ui/Layout.h"

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/scene/Node.h"

namespace qm {

namespace {

// The words are not tied to an axis: "left" and "top" both mean Start. A missing key or an unknown
// word gives the fallback.
LayoutAlign AlignFrom(const Json& props, const char* key, LayoutAlign fallback) {
  std::string name = props.value(key, std::string());
  if (name == "start" || name == "left" || name == "top") return LayoutAlign::Start;
  if (name == "center" || name == "centre" || name == "middle") return LayoutAlign::Center;
  if (name == "end" || name == "right" || name == "bottom") return LayoutAlign::End;
  return fallback;
}

// Where a span of `length` starts inside an extent centred on 0 with padding on both ends.
float SpanStart(LayoutAlign align, float extent, float padBefore, float padAfter, float length) {
  // With extent 200, padding 10 and 30, and length 60, Start gives -90, End gives 10 and Center
  // gives -40, the middle of the padded area rather than of the extent.
  switch (align) {
    case LayoutAlign::Start:
      return -extent / 2 + padBefore;
    case LayoutAlign::End:
      return extent / 2 - padAfter - length;
    case LayoutAlign::Center:
      break;
  }
  return (padBefore - padAfter) / 2 - length / 2;
}

}  // namespace

void LinearLayout::Configure(const Json& props) {
  spacing = props.value("spacing", spacing);
  if (props.contains("padding")) {
    const Json& pad = props["padding"];
    // One number sets all four sides; an array of any length but four leaves the padding as it
    // was.
    if (pad.is_number()) padLeft = padRight = padTop = padBottom = pad.get<float>();
    if (pad.is_array() && pad.size() == 4) {
      padLeft = pad[0], padRight = pad[1], padTop = pad[2], padBottom = pad[3];
    }
  }
  mainAlign = AlignFrom(props, "align", mainAlign);
  crossAlign = AlignFrom(props, "crossAlign", crossAlign);
  fitContent = props.value("fit", fitContent);
}

void LinearLayout::Rebuild() {
  std::vector<Node*> items;
  for (const auto& child : node().children())
    if (child->activeSelf() && !child->destroyPending()) items.push_back(child.get());
  // Work in (main, cross) coordinates, then map back to (x, y).
  auto main = [&](Vec2 v) { return horizontal_ ? v.x : v.y; };
  auto cross = [&](Vec2 v) { return horizontal_ ? v.y : v.x; };
  float before = horizontal_ ? padLeft : padTop, after = horizontal_ ? padRight : padBottom;
  float crossBefore = horizontal_ ? padTop : padLeft;
  float crossAfter = horizontal_ ? padBottom : padRight;
  // Spacing goes only between items. The empty check matters because size() - 1 is unsigned and
  // would wrap to a huge number.
  float length = items.empty() ? 0 : spacing * float(items.size() - 1);
  for (Node* item : items) length += main(item->size());
  Vec2 size = node().size();
  if (fitContent) {
    float fitted = length + before + after;
    node().setSize(horizontal_ ? Vec2{fitted, size.y} : Vec2{size.x, fitted});
    // Read again so that the placement below uses the fitted size. Three 50-point items with
    // spacing 10 and padding 5 give 180, with centres at -60, 0 and 60.
    size = node().size();
  }
  float at = SpanStart(mainAlign, main(size), before, after, length);
  for (Node* item : items) {
    float itemMain = main(item->size()), itemCross = cross(item->size());
    float c =
        SpanStart(crossAlign, cross(size), crossBefore, crossAfter, itemCross) + itemCross / 2;
    float m = at + itemMain / 2;
    item->setLocalPosition(horizontal_ ? Vec2{m, c} : Vec2{c, m});
    at += itemMain + spacing;
  }
}

}  // namespace qm
