#pragma once

#include <string>

#include "engine/input/KeyInput.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

namespace qm {
class Node;
class OpacityGroup;
class Text;
}  // namespace qm

// The settings popup, opened from the lobby and from the tables: sound and vibration switches,
// the rules page, Play Games and the version. It destroys itself when closed; the back key
// closes it.
class SettingUI : public qm::Component, public qm::KeyHandler {
 public:
  static SettingUI* Inst;

  qm::OpacityGroup* _blurBG = nullptr;
  qm::Node* SoundOnOff = nullptr;
  qm::Node* VibrateOnOff = nullptr;
  qm::Text* versionNumber = nullptr;
  qm::Text* gPlusText = nullptr;
  // The table options (core/options/PlayOptions.h).
  qm::Text* speedValue = nullptr;
  qm::Node* FourColourOnOff = nullptr;
  qm::Node* LargeCardsOnOff = nullptr;

  ~SettingUI() override;
  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;
  bool OnKey(const std::string& key) override;

  // "sound", "vibrate", "help", "gplus", "speed", "fourColour", "largeCards" or "close".
  void OnSettingBtnClick(const std::string& command);

  bool closing() const { return closing_; }
  qm::Json DescribeState() const;

 private:
  qm::Sequence RefreshPlayGamesLabel();
  void ToggleSound();
  void ToggleVibration();
  void ShowPlayOptions();
  void ChangePlayOption(const std::string& command);
  void Help();
  void PlayGames();
  void Close();

  bool closing_ = false;
};

// Makes "SettingUI" known to templates and publishes the open settings under "settings" in the
// driver's state.
void RegisterSettings();
