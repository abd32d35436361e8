#include "engine/backend/PointerFeed.h"

#include "engine/input/EventSystem.h"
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

Node* FeedKeyPress(const std::string& key) {
  if (InputField* field = InputField::Focused(); field && key == keys::kEscape) {
    field->EndEdit();
    return &field->node();
  }
  return FeedKey(key);
}

}  // namespace qm
