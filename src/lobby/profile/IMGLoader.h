#pragma once

#include "engine/resources/Picture.h"
#include "engine/scene/Component.h"

namespace qm {
class Image;
class Node;
}  // namespace qm

// A picture that arrives later: a spinner turns in its place until the picture is set. Its node
// holds an "icon" image (the picture) and a "preloader" image (the spinner).
class IMGLoader : public qm::Component {
 public:
  static constexpr float kTurnPerFrame = -8.f;

  qm::Image* icon = nullptr;
  qm::Image* preloader = nullptr;
  qm::PicturePtr tmp;
  qm::Node* _rectLoader = nullptr;
  bool isLoaded = false;

  void OnCreated() override;
  void OnDisabled() override;

  void ShowPreLoader(bool show);
  // Shows the picture and stops the spinner; a null picture leaves the icon as it is.
  void SetLoaded(qm::PicturePtr picture);
  bool spinning() const;

 private:
  void OnUpdate() override;
  // The spinner turns frame after frame by itself, so a resting window keeps drawing it.
  bool Animating() const override { return spinning(); }
};
