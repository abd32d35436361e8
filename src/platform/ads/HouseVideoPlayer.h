#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "platform/ads/HouseAdNetwork.h"

namespace qm {

class Text;

// The house network's full-screen video: a card with the app's art, a tip about the rules and a
// countdown; at zero the reward is earned and the video closes a moment later. The close button
// ("closeVideo") ends it at any time, without the reward before the countdown is over. It lives
// above every scene, so a scene change does not cut it short.
class HouseVideoPlayer : public Component {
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
