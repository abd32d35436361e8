#pragma once

#include <memory>

#include "engine/input/KeyInput.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "platform/ads/HouseAdNetwork.h"

namespace qm {

class Text;

// The house network's full-screen video: a card with the app's art, a tip about the rules and a
// countdown; at zero the reward is earned and the video closes a moment later. The close button
// ("closeVideo") ends it at any time, without the reward before the countdown is over. It lives
// above every scene, so a scene change does not cut it short. It takes every key while it plays:
// the back key closes it as its close button does, and nothing under it (such as the alert that
// offered the video and waits for its reward) hears a key meant for the video.
class HouseVideoPlayer : public Component, public KeyHandler {
 public:
  static constexpr float kLingerSeconds = 1.5f;

  static bool Play(const HouseVideo& video, std::shared_ptr<RewardedAd> ad);
  static bool Playing();
  // The driver's view: the unit, the seconds left, whether the reward is earned.
  static Json Describe();

  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;
  void Close();
  bool OnKey(const std::string& key) override;

 private:
  Sequence Countdown();
  void Finish();

  static HouseVideoPlayer* current_;
  HouseVideo video_;
  std::shared_ptr<RewardedAd> ad_;
  int secondsLeft_ = 0;
  bool earned_ = false;
  bool finished_ = false;
  Text* countdown_ = nullptr;
};

}  // namespace qm
