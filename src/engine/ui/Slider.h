#pragma once

#include <functional>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace qm {

// A horizontal whole-number slider drawn as a track, a fill and a round knob. Pressing or dragging
// anywhere on it moves the knob under the pointer.
class Slider : public Component, public PointerHandler {
 public:
  using Listener = std::function<void(int value)>;

  std::vector<Listener> onValueChanged;
  Color trackColor = Color::Hex(0x2B2F3AFF);
  Color fillColor = Color::Hex(0xF2B233FF);
  Color knobColor = Color::White();
  float knobSize = 0;  // 0: the node's height plus a little

  int value() const { return value_; }
  int minValue() const { return min_; }
  int maxValue() const { return max_; }
  // Clamps into range; listeners hear every change (unless notify is false).
  void SetValue(int value, bool notify = true);
  // Reorders a reversed range and keeps the value inside it.
  void SetRange(int minValue, int maxValue);
  bool interactable = true;

  // Properties: min, max, value, interactable, trackColor, fillColor, knobColor.
  void Configure(const Json& props);

  void OnDraw(RenderContext& context) override;
  bool BlocksPointer() const override { return true; }
  void OnPointerDown(PointerEvent& e) override { Follow(e); }
  void OnDrag(PointerEvent& e) override { Follow(e); }
  bool HandlesClick() const override { return interactable; }
  bool HandlesDrag() const override { return interactable; }
  void Describe(Json& out) const override;
  bool ApplyDriverInput(const std::string& op, const Json& value) override;

 private:
  void Follow(const PointerEvent& e);
  float fraction() const;

  int min_ = 0, max_ = 1, value_ = 0;
};

}  // namespace qm
