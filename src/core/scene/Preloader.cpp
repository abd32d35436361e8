/*
 * Switches a scene's busy overlay on and off, with Inst pointing at the overlay created last until
 * that one is destroyed.
 */
#include "core/scene/Preloader.h"

#include "engine/scene/Node.h"

Preloader* Preloader::Inst = nullptr;

Preloader::~Preloader() {
  // A newer overlay may already hold Inst, and clearing it then would lose that one.
  if (Inst == this) Inst = nullptr;
}

void Preloader::OnCreated() {
  Inst = this;
  // Without a child the component's own node serves as the overlay, and it is not switched off
  // here.
  child = node().childCount() > 0 ? node().child(0) : &node();
  if (child != &node()) child->SetActive(false);
}

void Preloader::PreloaderOnOff(bool isOn) {
  node().SetAsLastSibling();
  child->setLocalScale(isOn ? 1.f : 0.f);
  child->SetActive(isOn);
}

bool Preloader::isOn() const {
  return child && child->activeSelf();
}
