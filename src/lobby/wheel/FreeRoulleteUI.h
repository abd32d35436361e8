#pragma once

#include <string>

#include "engine/input/KeyInput.h"
#include "engine/scene/Component.h"

namespace qm {
class Node;
class OpacityGroup;
}  // namespace qm

// The free spinner behind the dashboard's get-chips buttons: each rewarded video watched
// through its alert unlocks one spin, which the wheel pays.
class FreeRoulleteUI : public qm::Component, public qm::KeyHandler {
 public:
  static FreeRoulleteUI* Inst;
  static constexpr float kFadeSeconds = 0.5f;

  qm::OpacityGroup* _BG = nullptr;
  qm::Node* btnSpin = nullptr;
  qm::Node* btnWatchAds = nullptr;
  bool isSpin = false;

  ~FreeRoulleteUI() override;
  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;
  // The back key closes the screen as its close button does.
  bool OnKey(const std::string& key) override;

  void OnFreeBonusBtnClick(const std::string& command);
  // After a video (false) the spin is offered; after a spin (true) the video offer returns.
  void OnHideSpinOption(bool v);
  void CloseFreeChip();

  qm::Json DescribeState() const;

 private:
  void OfferVideo();
  void Close();

  bool closing_ = false;
};
