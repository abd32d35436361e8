/*
 * Wires a set of named child nodes to one status line and keeps a card swinging. OnStart looks the
 * nodes up and attaches listeners; each listener changes one stored value and calls Refresh, which
 * rebuilds the whole line from all three.
 */
#include "engine/driver/DemoFixture.h"

#include "engine/scene/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace qm {

void DemoFixture::Register() {
  ComponentRegistry::Instance().Register<DemoFixture>("DemoFixture");
}

void DemoFixture::OnStart() {
  if (Node* status = node().FindDeep("Status")) status_ = status->GetComponent<Text>();
  if (Node* count = node().FindDeep("CountButton"))
    count->GetComponent<Button>()->AddListener([this](const std::string&) {
      ++presses_;
      Refresh();
    });
  if (Node* reset = node().FindDeep("ResetButton"))
    reset->GetComponent<Button>()->AddListener([this](const std::string&) {
      presses_ = 0;
      Refresh();
    });
  if (Node* slider = node().FindDeep("Volume"))
    slider->GetComponent<Slider>()->onValueChanged.push_back([this](int value) {
      sliderValue_ = value;
      Refresh();
    });
  if (Node* input = node().FindDeep("NameInput"))
    input->GetComponent<InputField>()->onValueChanged.push_back([this](const std::string& text) {
      typed_ = text;
      Refresh();
    });
  // Shows the starting values before any input arrives.
  Refresh();
  SwingCard(true);
}

void DemoFixture::Refresh() {
  if (!status_) return;
  status_->setText("presses " + std::to_string(presses_) + " | volume " +
                   std::to_string(sliderValue_) + " | name " + typed_);
}

void DemoFixture::SwingCard(bool right) {
  Node* card = node().FindDeep("Card");
  if (!card) return;
  // Only the move carries the follow-up: when it completes, SwingCard runs with the opposite
  // direction, so x goes to 360, then 40, then 360 again. The rotation has the same 1.2 duration
  // and turns to 12 and -12 alongside it.
  Tween::MoveLocal(*card, {right ? 360.f : 40.f, 0}, 1.2f)
      .Ease(Ease::InOutBack)
      .OnComplete(node(), [this, right] { SwingCard(!right); });
  Tween::RotateLocal(*card, right ? 12.f : -12.f, 1.2f);
}

}  // namespace qm
