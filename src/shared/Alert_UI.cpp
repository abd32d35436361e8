/*
 * Drives a modal popup from its opening animation to its destruction. OnCreated binds the
 * template's nodes and gives each button its fixed command, Show fills in the texts and switches
 * buttons on, and button clicks end up in OnAlertBtnClick, which picks the action. Close sets
 * closing_, which blocks further commands while the popup shrinks. A watched video returns through
 * a callback held by AdsManager, which finds the alert again by its node id.
 */
#include "shared/Alert_UI.h"

#include <nlohmann/json.hpp>

#include "core/scene/Preloader.h"
#include "core/state/ChipLedger.h"
#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "engine/core/Random.h"
#include "engine/driver/StateRegistry.h"
#include "engine/scene/Node.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"
#include "platform/PlayerPrefs.h"
#include "services/ads/AdsManager.h"
#include "shared/CoinCollectCell.h"
#include "shared/NodeLookup.h"

namespace Tween = qm::Tween;

const std::array<const char*, Alert_UI::kButtonCount> Alert_UI::kCommands = {
    "no", "no", "exit", "continue", "watch", "no", "gsign", "gcancel"};

std::function<void()> Alert_UI::onVideoWatchedQuest;
std::function<bool()> Alert_UI::unlockFreeSpin;
std::function<void()> Alert_UI::refreshDashboard;

namespace {

void PlaySound(int id) {
  if (GS::Inst) GS::Inst->PlaySFX(id);
}

void Toast(const std::string& text, int duration) {
  if (GS::Inst) GS::Inst->ShowToastMsg(text, duration);
}

// The alert drawn on top: the last open one in tree order.
Alert_UI* TopmostAlert(qm::Node& node) {
  Alert_UI* found = nullptr;
  // An inactive or dying node hides its whole subtree, so nothing below it is searched.
  if (!node.activeSelf() || node.destroyPending()) return nullptr;
  if (auto* alert = node.GetComponent<Alert_UI>(); alert && !alert->closing()) found = alert;
  for (const auto& child : node.children())
    if (Alert_UI* deeper = TopmostAlert(*child)) found = deeper;
  return found;
}

}  // namespace

void Alert_UI::OnCreated() {
  qm::Node& root = node();
  _rect = root.FindDeep("_rect");
  _blurBG = qm::ComponentAt<qm::OpacityGroup>(root, "_blurBG");
  Title = qm::ComponentAt<qm::Text>(root, "Title");
  Msg = qm::ComponentAt<qm::Text>(root, "Msg");
  qm::Node* row = root.FindDeep("ButtonObjs");
  for (int i = 0; i < kButtonCount; ++i) {
    // Buttons are bound by position, not by name: child i of the row must be the button for
    // kCommands[i].
    qm::Node* button = row ? row->child(static_cast<size_t>(i)) : nullptr;
    ButtonObjs[i] = button;
    if (!button) continue;
    if (auto* control = button->GetComponent<qm::Button>()) {
      control->command = kCommands[i];
      control->AddListener([this](const std::string& command) { OnAlertBtnClick(command); });
    }
  }
}

void Alert_UI::OnStart() {
  if (_rect) _rect->setLocalScale(0.f);
  if (_blurBG) _blurBG->alpha = 0;
  node().StartSequence(Appear());
}

qm::Sequence Alert_UI::Appear() {
  co_await qm::WaitForSecondsRealtime(0.2f);
  PlaySound(kSfxPopupOpen);
  if (_blurBG) {
    qm::OpacityGroup* backdrop = _blurBG;
    // Neither tween is awaited, so the 0.3 s fade and the 0.5 s growth start together.
    Tween::Float(node(), 0.f, 0.88f, 0.3f, [backdrop](float a) {
      backdrop->alpha = a;
    }).Ease(qm::Ease::OutExpo);
  }
  if (_rect) Tween::Scale(*_rect, 1.f, 0.5f).Ease(qm::Ease::OutExpo);
}

// The alert is modal: it takes every key, so nothing under it moves. Escape is its "no";
// Enter presses the default button, the one that goes on with what the alert asks about.
bool Alert_UI::OnKey(const std::string& key) {
  if (closing_) return true;
  if (key == qm::keys::kEscape) {
    PlaySound(kSfxButton);
    Close();
  } else if (key == qm::keys::kEnter) {
    if (qm::Node* button = DefaultButton())
      if (auto* control = button->GetComponent<qm::Button>()) control->Click();
  }
  return true;
}

// Picks by kPreferred first, then by lowest index. With buttons 0 and 3 shown it returns 3; with 6
// and 7, 6; with only 5, the fallback loop returns 5.
qm::Node* Alert_UI::DefaultButton() const {
  static constexpr int kPreferred[] = {3, 2, 4, 6};  // continue, exit, watch, sign in
  auto shown = [this](int i) { return ButtonObjs[i] && ButtonObjs[i]->activeSelf(); };
  for (int i : kPreferred)
    if (shown(i)) return ButtonObjs[i];
  for (int i = 0; i < kButtonCount; ++i)
    if (shown(i)) return ButtonObjs[i];
  return nullptr;
}

void Alert_UI::Show(const std::string& title, const std::string& message,
                    std::initializer_list<int> buttons) {
  if (Title) Title->setText(title);
  if (Msg) Msg->setText(message);
  // Only switches buttons on: those already active stay so, and indices outside 0 to 7 are
  // ignored.
  for (int index : buttons)
    if (index >= 0 && index < kButtonCount && ButtonObjs[index]) ButtonObjs[index]->SetActive(true);
}

void Alert_UI::Close() {
  if (closing_) return;
  // Set before the animation, so a second click or key cannot start another one and TopmostAlert
  // passes over this alert.
  closing_ = true;
  PlaySound(kSfxPopupClose);
  qm::Node& self = node();
  if (!_rect) {
    self.Destroy();
    return;
  }
  Tween::Scale(*_rect, 0.f, 0.3f).Ease(qm::Ease::InExpo).OnComplete(self, [&self] {
    self.Destroy();
  });
}

void Alert_UI::OnAlertBtnClick(const std::string& command) {
  PlaySound(kSfxButton);
  // The click still sounds during closing, but its command is dropped.
  if (closing_) return;
  if (command == "exit") {
    Exit();
  } else if (command == "no") {
    Close();
  } else if (command == "continue") {
    if (onContinue) onContinue();
    Close();
  } else if (command == "watch") {
    Watch();
  } else if (command == "gsign") {
    if (GS::Inst && GS::Inst->internetAvail()) {
      GS::Inst->AuthenticateGPG();
    } else {
      Toast("Please check your internet connection!", 2);
    }
    Close();
  } else if (command == "gcancel") {
    qm::PlayerPrefs::Instance().SetInt("playgames", 0);
    qm::PlayerPrefs::Instance().Commit();
    Close();
  }
}

// Leaves the table: the alert stays until the scene changes.
void Alert_UI::Exit() {
  // A set onExit replaces all the steps below, the ad and the scene change included.
  if (onExit) {
    onExit();
    return;
  }
  if (AdsManager::Inst) AdsManager::Inst->showInterstitialAd(true);
  if (Preloader::Inst) Preloader::Inst->PreloaderOnOff(true);
  node().Invoke("LoadDashboard", qm::Random::Range(0.5f, 1.f),
                [] { GS::Inst->LoadNextLevel("Dashboard"); });
}

void Alert_UI::Watch() {
  // Without an ad the alert stays open, so the player can choose again.
  if (!AdsManager::Inst || !AdsManager::Inst->isRewardAdAvailable()) {
    Toast("Reward based video not availble! Try after some times.", 3);
    return;
  }
  // The alert may be gone by the time the reward arrives.
  const uint64_t id = node().id();
  // In place before the ad starts. It captures the id, not this, and does nothing if the node is
  // gone or about to be destroyed.
  AdsManager::Inst->onRewardCompletCallback = [id] {
    qm::Node* alert = qm::Node::FindById(id);
    if (auto* self = alert && !alert->destroyPending() ? alert->GetComponent<Alert_UI>() : nullptr)
      self->onRewardVideoComple();
  };
  AdsManager::Inst->showRewardAd();
}

void Alert_UI::onRewardVideoComple() {
  // Quest progress: UpdateQuest(WatchVideo, 1, ginrummy) once the quest manager exists.
  if (onVideoWatchedQuest) onVideoWatchedQuest();
  // A free spin takes the place of coins: the credit happens only when the hook is unset or
  // returns false.
  if (!(unlockFreeSpin && unlockFreeSpin())) {
    // One of ten slots, from 100 to 1000 coins; 100 and 200 each fill two of them.
    const int amount = kRewardAmounts[qm::Random::Range(0, 10)];
    if (GS::Inst) ChipLedger::Credit(*GS::Inst, MoneyKind::VideoReward, amount);
    // Comes after the credit, so the refresh can pick up the new amount.
    if (refreshDashboard) refreshDashboard();
    Toast(std::to_string(amount) + " coins rewarded.", 2);
  }
  Close();
}

// Lists the indices of the active buttons, not their commands: an alert showing buttons 0 and 3
// gives [0, 3].
void Alert_UI::Describe(qm::Json& out) const {
  qm::Json shown = qm::Json::array();
  for (int i = 0; i < kButtonCount; ++i)
    if (ButtonObjs[i] && ButtonObjs[i]->activeSelf()) shown.push_back(i);
  out["alert"] = {
      {"title", Title ? Title->text : ""}, {"message", Msg ? Msg->text : ""}, {"buttons", shown}};
}

void RegisterAlert() {
  qm::ComponentRegistry& registry = qm::ComponentRegistry::Instance();
  registry.Register<Alert_UI>("Alert_UI");
  registry.Register<CoinCollectCell>("CoinCollectCell");
  qm::StateRegistry::Instance().Register("alert", []() -> qm::Json {
    if (!qm::World::Exists()) return nullptr;
    qm::World& world = qm::World::Current();
    // An alert under the persistent root wins; the scene is searched only when there is none.
    Alert_UI* alert = TopmostAlert(world.persistentRoot());
    if (!alert) alert = TopmostAlert(world.sceneRoot());
    if (!alert) return nullptr;
    qm::Json out;
    alert->Describe(out);
    // Describe wraps its data in "alert", the name the registry already uses, so only the inner
    // object is returned.
    return out["alert"];
  });
}
