/*
 * Turns a spinner while a picture is awaited and swaps in the picture when it comes; the preloader
 * image being active is itself the spinning state.
 */
#include "lobby/profile/IMGLoader.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "shared/NodeRefs.h"

void IMGLoader::OnCreated() {
  icon = &qm::refs::Require<qm::Image>(node(), "icon");
  preloader = &qm::refs::Require<qm::Image>(node(), "preloader");
  _rectLoader = &preloader->node();
}

void IMGLoader::OnUpdate() {
  if (!spinning()) return;
  // A step per frame, not per second: at 8 degrees, a full turn takes 45 frames.
  _rectLoader->setLocalRotation(_rectLoader->localRotation() + kTurnPerFrame);
}

// Like any component here, its sequences stop when it is switched off.
void IMGLoader::OnDisabled() {
  node().StopAllSequences();
}

void IMGLoader::ShowPreLoader(bool show) {
  preloader->setEnabled(show);
}

bool IMGLoader::spinning() const {
  return preloader->isActiveAndEnabled();
}

void IMGLoader::SetLoaded(qm::PicturePtr picture) {
  // Set before the null check, so a failed load also counts as finished.
  isLoaded = true;
  ShowPreLoader(false);
  if (!picture) return;
  tmp = std::move(picture);
  icon->setPicture(tmp);
}
