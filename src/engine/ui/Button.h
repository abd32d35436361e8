#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/scene/Component.h"

namespace qm {

// A pressable control that sends its command string to its listeners when clicked. The Image on
// the same node shows the pressed and disabled looks.
class Button : public Component, public PointerHandler {
 public:
  using Listener = std::function<void(const std::string& command)>;

  Button() = default;
  explicit Button(std::string command) : command(std::move(command)) {}

  std::string command;
  std::vector<Listener> onClick;
  // Scale factor and tint while the pointer holds it down; 1 and white switch them off.
  float pressScale = 0.94f;
  Color pressedTint{0.82f, 0.82f, 0.82f, 1};
  Color disabledTint{0.55f, 0.55f, 0.55f, 0.85f};

  bool interactable() const { return interactable_; }
  void setInteractable(bool on);
  void AddListener(Listener listener) { onClick.push_back(std::move(listener)); }
  void RemoveAllListeners() { onClick.clear(); }
  // What a click does: every listener hears the command.
  void Click();

  // Properties: command, interactable, pressScale.
  void Configure(const Json& props);

  void OnStart() override { RefreshLook(); }
  void OnDisabled() override { Release(); }
  void OnPointerDown(PointerEvent&) override;
  void OnPointerUp(PointerEvent&) override { Release(); }
  void OnPointerClick(PointerEvent&) override;
  // A button that cannot be used lets presses through to whatever is behind it.
  bool HandlesClick() const override { return interactable_; }

  void Describe(Json& out) const override;
  bool MatchesAddress(const std::string& key, const std::string& value) const override {
    return key == "command" && value == command;
  }

 private:
  void Release();
  void RefreshLook();

  bool interactable_ = true;
  bool pressed_ = false;
  Vec2 restScale_{1, 1};
};

}  // namespace qm
