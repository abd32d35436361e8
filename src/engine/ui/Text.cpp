/*
 * Holds a string and its style, fills both from template properties and passes them to the render
 * context with the node's transform and size. Layout itself happens in DrawText, so changes to the
 * text or style show at the next draw.
 */
#include "engine/ui/Text.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"
#include "engine/ui/Props.h"

namespace qm {

namespace {

// Matching is exact and case-sensitive; an unknown name gives the fallback.
TextAlign AlignFrom(const std::string& name, TextAlign fallback) {
  if (name == "left") return TextAlign::Left;
  if (name == "center" || name == "centre") return TextAlign::Center;
  if (name == "right") return TextAlign::Right;
  return fallback;
}

}  // namespace

// Each current value serves as the default, so properties absent from the JSON leave the label as
// it was.
void Text::Configure(const Json& props) {
  text = props.value("text", text);
  style.size = props.value("size", style.size);
  style.bold = props.value("bold", style.bold);
  style.color = ColorProp(props, "color", style.color);
  // A missing "align" becomes an empty name, which matches nothing and so keeps the current
  // alignment.
  style.align = AlignFrom(props.value("align", std::string()), style.align);
  style.wrap = props.value("wrap", style.wrap);
  style.balance = props.value("balance", style.balance);
  style.shrinkToFit = props.value("fit", style.shrinkToFit);
  style.outline = props.value("outline", style.outline);
  style.outlineColor = ColorProp(props, "outlineColor", style.outlineColor);
  style.shadowOffset = VecProp(props, "shadow", style.shadowOffset);
  style.shadowColor = ColorProp(props, "shadowColor", style.shadowColor);
}

void Text::OnDraw(RenderContext& context) {
  context.DrawText(text, node().localToWorld(), node().size(), style);
}

void Text::Describe(Json& out) const {
  out["text"] = text;
  out["textColor"] = HexOf(style.color);
}

}  // namespace qm
