#include "engine/backend/PointerFeed.h"

#include "engine/input/EventSystem.h"
#include "engine/input/KeyFocus.h"
#include "engine/input/KeyInput.h"
#include "engine/scene/Node.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"

namespace qm {

namespace {
constexpr float kWheelStep = 48.f;  // canvas pixels per notch
}

Node* FeedPointerDown(Vec2 at) {
  Node* took = EventSystem::PointerDown(at);
  InputField::NotePress(took);
  return took;
}

Node* FeedPointerMove(Vec2 at) {
  return EventSystem::PointerMove(at);
}

Node* FeedPointerUp(Vec2 at) {
  return EventSystem::PointerUp(at);
}

void FeedWheel(Vec2 at, Vec2 notches) {
  if (!EventSystem::Current()) return;
  Node* hit = EventSystem::HitTest(at);
  if (ScrollView* view = hit ? hit->GetComponentInParent<ScrollView>() : nullptr)
    view->ScrollBy({-notches.x * kWheelStep, notches.y * kWheelStep});
}

namespace {

// The editing keys of a focused text field; false for the keys it leaves to the screen.
bool EditKey(InputField& field, const std::string& key) {
  if (key == keys::kEscape) {
    field.EndEdit();
  } else if (key == keys::kEnter) {
    InputField::SendReturn();
  } else if (key == keys::kBackspace) {
    InputField::SendBackspace();
  } else if (key.rfind(keys::kCtrlPrefix, 0) == 0 &&
             key.size() == std::string(keys::kCtrlPrefix).size() + 1) {
    return InputField::SendShortcut(key.back());
  } else {
    return false;
  }
  return true;
}

}  // namespace

Node* FeedKeyPress(const std::string& key) {
  if (InputField* field = InputField::Focused()) {
    Node& node = field->node();
    if (EditKey(*field, key)) return &node;
  }
  if (Node* took = FeedKey(key)) return took;
  // Keys no screen answers move the keyboard focus and press the focused button.
  Node* focused = keyfocus::Focused();
  if (!keyfocus::Navigate(key)) return nullptr;
  if (Node* now = keyfocus::Focused()) return now;
  return focused;
}

}  // namespace qm
