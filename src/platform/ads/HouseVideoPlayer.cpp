/*
 * Plays one house video on a node built from a template and tells the ad network how it ended.
 * Play instantiates the template and fills in the texts, picture and ad; a sequence then counts
 * down second by second, marks the reward earned and closes after a short linger. The close
 * button, the escape key and the node's destruction all end in the same finishing step. A static
 * pointer to the live player limits playback to one video at a time.
 */
#include "platform/ads/HouseVideoPlayer.h"

#include <nlohmann/json.hpp>

#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/Log.h"

namespace qm {

HouseVideoPlayer* HouseVideoPlayer::current_ = nullptr;

namespace {

Text* TextNamed(Node& root, const char* name) {
  Node* node = root.FindDeep(name);
  return node ? node->GetComponent<Text>() : nullptr;
}

std::string CountdownText(int seconds) {
  return "Reward in " + std::to_string(seconds) + " s";
}

}  // namespace

bool HouseVideoPlayer::Play(const HouseVideo& video, std::shared_ptr<RewardedAd> ad) {
  if (current_ || !World::Exists()) return false;
  try {
    Node& node = Instantiate(HouseAdNetwork::kVideoTemplate, World::Current().persistentRoot());
    auto* player = node.GetComponent<HouseVideoPlayer>();
    if (!player) {
      node.Destroy();
      return false;
    }
    player->video_ = video;
    player->ad_ = std::move(ad);
    // Has to be set before OnStart runs the countdown, which would otherwise find zero and grant
    // the reward at once.
    player->secondsLeft_ = video.seconds;
    if (Text* title = TextNamed(node, "Title")) title->setText(video.title);
    if (Text* tip = TextNamed(node, "Tip")) tip->setText(video.tip);
    if (player->countdown_) player->countdown_->setText(CountdownText(video.seconds));
    if (Node* art = node.FindDeep("Art"))
      if (auto* image = art->GetComponent<Image>())
        image->setPicture(Resources::LoadPicture(video.art));
    return true;
  } catch (const std::exception& e) {
    Log::Warn(std::string("House video cannot play: ") + e.what());
    return false;
  }
}

bool HouseVideoPlayer::Playing() {
  return current_ != nullptr;
}

Json HouseVideoPlayer::Describe() {
  if (!current_) return {{"playing", false}};
  return {{"playing", true},
          {"unitId", current_->video_.unitId},
          {"countdown", current_->secondsLeft_},
          {"earned", current_->earned_}};
}

void HouseVideoPlayer::OnCreated() {
  current_ = this;
  countdown_ = TextNamed(node(), "Countdown");
  if (Node* close = node().FindDeep("CloseButton"))
    if (auto* button = close->GetComponent<Button>())
      button->AddListener([this](const std::string&) { Close(); });
}

void HouseVideoPlayer::OnStart() {
  node().StartSequence(Countdown());
}

void HouseVideoPlayer::OnDestroyed() {
  // Reports the end also when the node is destroyed without Close; after a Close this call does
  // nothing.
  Finish();
  if (current_ == this) current_ = nullptr;
}

Sequence HouseVideoPlayer::Countdown() {
  while (secondsLeft_ > 0) {
    co_await WaitForSecondsRealtime(1);
    --secondsLeft_;
    if (countdown_) countdown_->setText(CountdownText(secondsLeft_));
  }
  // Reached only after every second has been waited for: 5 seconds mean five waits. Closing during
  // the linger therefore still earns the reward.
  earned_ = true;
  if (countdown_) countdown_->setText("Reward earned!");
  co_await WaitForSecondsRealtime(kLingerSeconds);
  Close();
}

void HouseVideoPlayer::Close() {
  Finish();
  // The close button, the key and the sequence can each get here, so a node already on its way out
  // is not destroyed again.
  if (!node().destroyPending()) node().Destroy();
}

bool HouseVideoPlayer::OnKey(const std::string& key) {
  if (key == keys::kEscape) Close();
  return true;
}

// The network hears the end once, whichever way the video ends.
void HouseVideoPlayer::Finish() {
  // A player whose Play never got as far as handing over an ad has nobody to report to.
  if (finished_ || !ad_) return;
  finished_ = true;
  HouseAdNetwork::Instance().VideoFinished(ad_, earned_);
}

}  // namespace qm
