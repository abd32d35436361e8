/*
 * Queues short text notices and shows them one at a time on a node under the world's persistent
 * root. ShowToast records the text in a bounded list and, when a world exists, hands it to a view
 * that is found or created on demand. The view works from its per-frame update: it takes the next
 * pending notice, fades it in, holds it, fades it out and goes idle. The vertical place is shared
 * state read as a notice starts, so a change applies from the next notice on.
 */
#include "platform/ToastHelper.h"

#include <algorithm>
#include <deque>

#include "engine/render/Canvas.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"

namespace {

constexpr size_t kRecentCapacity = 20;
constexpr float kFadeSeconds = 0.25f;
constexpr float kMaxWidth = 900.f;

std::deque<std::string>& RecentToasts() {
  static std::deque<std::string> recent;
  return recent;
}

// Length of the duration code in seconds: 2 is short, anything else long.
float SecondsFor(int duration) {
  return duration == 2 ? 2.f : 3.5f;
}

// The overlay that shows queued notices one after the other, over every scene.
class ToastView : public qm::Component {
 public:
  void Enqueue(std::string text, int duration) {
    queue_.push_back({std::move(text), SecondsFor(duration)});
  }

  void OnCreated() override {
    group_ = &node().AddComponent<qm::OpacityGroup>(0.f);
    group_->blocksRaycasts = false;
    auto& box = node().CreateChild("ToastBox");
    background_ = &box.AddComponent<qm::Image>(nullptr, qm::Color{0.08f, 0.08f, 0.1f, 0.88f});
    background_->raycastTarget = false;
    background_->cornerRadius = 24;
    auto& label = box.CreateChild("ToastText");
    text_ = &label.AddComponent<qm::Text>("", 26);
    text_->style.color = qm::Color::White();
    text_->style.shrinkToFit = true;  // a long notice stays inside its box
  }

  // Its fade and its time on screen are counted frame by frame: no rest while a notice shows.
  bool Animating() const override { return shownFor_ >= 0 || !queue_.empty(); }

  void OnUpdate() override {
    if (shownFor_ < 0 && !queue_.empty()) Show();
    if (shownFor_ < 0) return;
    shownFor_ += qm::Time::unscaledDeltaTime();
    // The smallest of full, fade-in and fade-out wins. For a 2 s notice, alpha is 0.5 at 0.125 s
    // and (2 - 1.9) / 0.25 = 0.4 at 1.9 s.
    float alpha =
        std::min({1.f, shownFor_ / kFadeSeconds, (showSeconds_ - shownFor_) / kFadeSeconds});
    // A frame that oversteps the end makes the fade-out term negative.
    group_->alpha = std::max(0.f, alpha);
    if (shownFor_ >= showSeconds_) {
      // A negative time means idle, so the next update may take another notice.
      shownFor_ = -1;
      group_->alpha = 0;
    }
  }

 private:
  struct Pending {
    std::string text;
    float seconds;
  };

  void Show() {
    // Copied out first, because pop_front destroys the queued item.
    Pending next = queue_.front();
    queue_.pop_front();
    text_->setText(next.text);
    // The width grows with the byte count: 20 bytes give 340, and from 64 bytes on the cap of 900
    // holds.
    float width = std::min(kMaxWidth, 80.f + next.text.size() * 13.f);
    background_->node().setSize({width, 64});
    text_->node().setSize({width - 40, 60});
    node().SetAsLastSibling();
    // The place counts from the top of the canvas, so half its height is taken off to get an
    // offset from the middle.
    node().setLocalPosition({0, ToastHelper::place() - qm::kCanvasHeight / 2.f});
    showSeconds_ = next.seconds;
    shownFor_ = 0;
  }

  std::deque<Pending> queue_;
  qm::OpacityGroup* group_ = nullptr;
  qm::Image* background_ = nullptr;
  qm::Text* text_ = nullptr;
  float shownFor_ = -1;
  float showSeconds_ = 0;
};

ToastView* FindOrCreateView() {
  qm::Node& kept = qm::World::Current().persistentRoot();
  if (qm::Node* existing = kept.Find("Toast"))
    if (auto* view = existing->GetComponent<ToastView>()) return view;
  return &kept.CreateChild("Toast").AddComponent<ToastView>();
}

}  // namespace

namespace {

constexpr float kBottomPlace = 640;  // near the bottom edge

float& Place() {
  static float y = kBottomPlace;
  return y;
}

}  // namespace

void ToastHelper::SetPlace(float y) {
  Place() = y;
}

void ToastHelper::ResetPlace() {
  Place() = kBottomPlace;
}

float ToastHelper::place() {
  return Place();
}

void ToastHelper::ShowToast(const std::string& toastMsg, int duration) {
  auto& recent = RecentToasts();
  recent.push_back(toastMsg);
  if (recent.size() > kRecentCapacity) recent.pop_front();
  // Without a world the text is only kept in the recent list, not queued for later.
  if (qm::World::Exists()) FindOrCreateView()->Enqueue(toastMsg, duration);
}

std::vector<std::string> ToastHelper::Recent() {
  return {RecentToasts().begin(), RecentToasts().end()};
}
