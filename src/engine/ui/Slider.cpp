/*
 * Keeps a whole number within a range and draws it as a track with a knob. Pointer presses and
 * drags go through Follow, and driver input through ApplyDriverInput; both end in SetValue, which
 * clamps and tells the listeners. Drawing reads the value back through fraction(), so the knob
 * snaps to whole steps.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/RenderContext.h"
#include "engine/scene/Node.h"
#include "engine/ui/Props.h"

namespace qm {

void Slider::SetValue(int value, bool notify) {
  int clamped = std::clamp(value, min_, max_);
  if (clamped == value_) return;
  value_ = clamped;
  if (!notify) return;
  // Iterates over a copy, so a listener may add or remove listeners during the call.
  std::vector<Listener> listeners = onValueChanged;
  for (const Listener& listener : listeners) listener(value_);
}

void Slider::SetRange(int minValue, int maxValue) {
  min_ = std::min(minValue, maxValue);
  max_ = std::max(minValue, maxValue);
  // If the new range pushes the value to another number, listeners hear of it.
  SetValue(value_);
}

void Slider::Configure(const Json& props) {
  SetRange(props.value("min", min_), props.value("max", max_));
  // Assigned directly, so this step does not call the listeners.
  value_ = std::clamp(props.value("value", value_), min_, max_);
  interactable = props.value("interactable", interactable);
  trackColor = ColorProp(props, "trackColor", trackColor);
  fillColor = ColorProp(props, "fillColor", fillColor);
  knobColor = ColorProp(props, "knobColor", knobColor);
}

float Slider::fraction() const {
  return max_ > min_ ? float(value_ - min_) / float(max_ - min_) : 0.f;
}

void Slider::Follow(const PointerEvent& e) {
  if (!interactable) return;
  Vec2 local = node().worldToLocal().Apply({e.x, e.y});
  float width = node().size().x;
  // Local x is measured from the centre, hence the added half: on a width of 200, x = 50 gives
  // 0.75, and a range of 0 to 10 turns that into 7.5, rounded to 8.
  float t = width > 0 ? std::clamp(local.x / width + 0.5f, 0.f, 1.f) : 0.f;
  SetValue(min_ + static_cast<int>(std::lround(t * float(max_ - min_))));
}

void Slider::OnDraw(RenderContext& context) {
  Affine world = node().localToWorld();
  Vec2 size = node().size();
  float trackHeight = std::max(4.f, size.y * 0.35f);
  context.FillRoundedRect(world, {size.x, trackHeight}, trackHeight / 2, trackColor);
  float filled = size.x * fraction();
  // Shifts the fill's centre so its left end stays on the track's: 50 filled of 200 puts the
  // centre at -75, spanning -100 to -50.
  Affine fillAt = world * Affine::TRS({(filled - size.x) / 2, 0}, 0, {1, 1});
  if (filled > 0)
    context.FillRoundedRect(fillAt, {filled, trackHeight}, trackHeight / 2, fillColor);
  float knob = knobSize > 0 ? knobSize : size.y * 1.1f;
  Affine knobAt = world * Affine::TRS({filled - size.x / 2, 0}, 0, {1, 1});
  context.FillSoftRect(knobAt * Affine::TRS({0, 2}, 0, {1, 1}), {knob, knob}, knob / 2, 4,
                       {0, 0, 0, 0.35f});
  Color knobLook = interactable ? knobColor : Color{0.6f, 0.6f, 0.6f, 1};
  context.FillRoundedRect(knobAt, {knob, knob}, knob / 2, knobLook);
}

void Slider::Describe(Json& out) const {
  out["value"] = value_;
  out["min"] = min_;
  out["max"] = max_;
  out["interactable"] = interactable;
}

bool Slider::ApplyDriverInput(const std::string& op, const Json& value) {
  // False tells the caller that the input was not applied.
  if (op != "set" || !value.is_number()) return false;
  SetValue(static_cast<int>(std::lround(value.get<double>())));
  return true;
}

}  // namespace qm
