#pragma once

#include <functional>
#include <string>

#include "engine/input/KeyInput.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"

namespace qm {
class Image;
class OpacityGroup;
class Text;
}  // namespace qm

// The match result: the headline, the chips won or lost, and the way back to the lobby or into
// a new match at the same stakes.
class Gin_WinUI : public qm::Component, public qm::KeyHandler {
 public:
  static Gin_WinUI* Inst;

  qm::Image* winProfile = nullptr;
  qm::OpacityGroup* _blurBG = nullptr;
  qm::Text* _chipAmount = nullptr;
  qm::Text* wonText = nullptr;
  // "lastround": puts this screen aside to show the match's last settlement again.
  std::function<void()> showLastRound;

  ~Gin_WinUI() override;
  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;

  void ValueUpdateAlpha(float alpha);
  void OnWinUIBtnClick(const std::string& command);
  // The back key over a finished match does what the lobby button does; there is no table left
  // to ask about leaving.
  bool OnKey(const std::string& key) override;

  qm::Json DescribeState() const;

 private:
  qm::Sequence Opening();
  void PlayAgain();
  bool answered_ = false;
};
