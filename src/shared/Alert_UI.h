#pragma once

#include <array>
#include <functional>
#include <string>

#include "engine/input/KeyInput.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

namespace qm {
class Node;
class OpacityGroup;
class Text;
}  // namespace qm

// The app's alert popup: a title, a message and up to eight command buttons. Callers create it
// from GS.alertPrefeb under their screen, fill Title and Msg and show the buttons they need by
// index; the template wires each button to its fixed command:
//   0 "no", 1 "no", 2 "exit", 3 "continue", 4 "watch", 5 "no", 6 "gsign", 7 "gcancel".
class Alert_UI : public qm::Component, public qm::KeyHandler {
 public:
  static constexpr int kButtonCount = 8;
  static const std::array<const char*, kButtonCount> kCommands;
  static constexpr int kRewardAmounts[10] = {100, 500, 200, 1000, 100, 700, 300, 200, 600, 800};

  qm::Node* _rect = nullptr;
  qm::OpacityGroup* _blurBG = nullptr;
  qm::Text* Title = nullptr;
  qm::Text* Msg = nullptr;
  std::array<qm::Node*, kButtonCount> ButtonObjs{};
  // What "continue" does before the alert closes; the screen that opens the alert sets it.
  std::function<void()> onContinue;
  // What "exit" does instead of going back to the lobby, when set (closing the app).
  std::function<void()> onExit;

  // Services the alert reaches that live in screens built later; unset ones do nothing.
  // Quest progress for a watched video.
  static std::function<void()> onVideoWatchedQuest;
  // Lets the free-chips roulette spin; false when that popup is not open.
  static std::function<bool()> unlockFreeSpin;
  // Refreshes the dashboard's chips after a reward.
  static std::function<void()> refreshDashboard;

  // Fills and shows; buttons by index.
  void Show(const std::string& title, const std::string& message,
            std::initializer_list<int> buttons);
  void OnAlertBtnClick(const std::string& command);
  void onRewardVideoComple();
  void Close();
  bool closing() const { return closing_; }

  void OnCreated() override;
  void OnStart() override;
  // The back key closes the alert, as its "no" does; Enter presses DefaultButton().
  bool OnKey(const std::string& key) override;
  qm::Node* DefaultButton() const;
  void Describe(qm::Json& out) const override;

 private:
  qm::Sequence Appear();
  void Exit();
  void Watch();

  bool closing_ = false;
};

// Registers "Alert_UI" and "CoinCollectCell" with the templates and publishes the topmost open
// alert under "alert" in the driver's state. Safe to call again.
void RegisterAlert();
