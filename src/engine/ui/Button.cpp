/*
 * Turns pointer events into a pressed look and a command sent to listeners. A press saves the
 * node's scale and shrinks it; pointer up, disabling the component and setInteractable(false) all
 * go through Release, which restores it.
 */
#include "engine/ui/Button.h"

#include <nlohmann/json.hpp>

#include "engine/scene/Guarded.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"

namespace qm {

void Button::setInteractable(bool on) {
  if (!on) Release();
  interactable_ = on;
  RefreshLook();
}

void Button::Click() {
  // A listener may add or remove listeners; it sees the list as it was at the click.
  std::vector<Listener> listeners = onClick;
  for (const Listener& listener : listeners)
    GuardedCall("button listener", node().name(), [&] { listener(command); });
}

void Button::Configure(const Json& props) {
  command = props.value("command", command);
  interactable_ = props.value("interactable", interactable_);
  pressScale = props.value("pressScale", pressScale);
}

void Button::OnPointerDown(PointerEvent&) {
  // A second press while held is ignored: it would save the shrunken scale as the rest scale, and
  // Release would then leave the button small.
  if (!interactable_ || pressed_) return;
  pressed_ = true;
  restScale_ = node().localScale();
  node().setLocalScale(restScale_ * pressScale);
  RefreshLook();
}

void Button::OnPointerClick(PointerEvent&) {
  if (interactable_) Click();
}

void Button::Release() {
  if (!pressed_) return;
  pressed_ = false;
  node().setLocalScale(restScale_);
  RefreshLook();
}

void Button::RefreshLook() {
  // Disabled wins over pressed. Writing stateTint leaves the image's own tint alone.
  if (Image* image = node().GetComponent<Image>())
    image->stateTint = !interactable_ ? disabledTint : pressed_ ? pressedTint : Color::White();
}

void Button::Describe(Json& out) const {
  out["command"] = command;
  out["interactable"] = interactable_;
}

}  // namespace qm
