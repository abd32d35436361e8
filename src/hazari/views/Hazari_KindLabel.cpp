/*
 * Builds a hidden pill with a text line under a given parent, then moves, fills and tints it on
 * each Show. A default-constructed label has no nodes, and its methods then do nothing or return
 * an empty string.
 */
#include "hazari/views/Hazari_KindLabel.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace {
const qm::Color kPlain{0.05f, 0.07f, 0.06f, 0.86f};
const qm::Color kLeading{0.55f, 0.36f, 0.02f, 0.95f};
}  // namespace

Hazari_KindLabel::Hazari_KindLabel(qm::Node& parent, const std::string& name, qm::Vec2 size) {
  box_ = &parent.CreateChild(name);
  box_->setSize(size);
  auto& background = box_->AddComponent<qm::Image>(nullptr, kPlain);
  background.raycastTarget = false;
  // Half the height rounds the ends fully; a height of 36 gives radius 18 and, below, font size
  // 25.
  background.cornerRadius = size.y / 2;
  auto& line = box_->CreateChild(name + "Text");
  line.setSize(size);
  text_ = &line.AddComponent<qm::Text>("", static_cast<int>(size.y * 0.7f));
  text_->style.color = qm::Color::White();
  text_->style.bold = true;
  text_->style.shrinkToFit = true;
  box_->SetActive(false);
}

void Hazari_KindLabel::Show(const std::string& text, qm::Vec2 at, bool leads) {
  if (!box_) return;
  box_->setWorldPosition(at);
  text_->setText(text);
  // Set on every Show, so a leading tint does not linger on the next plain one.
  if (auto* background = box_->GetComponent<qm::Image>())
    background->setColor(leads ? kLeading : kPlain);
  box_->SetActive(true);
}

void Hazari_KindLabel::Hide() {
  if (box_) box_->SetActive(false);
}

std::string Hazari_KindLabel::shown() const {
  return box_ && box_->activeSelf() ? text_->text : "";
}
