#pragma once

#include <string>
#include <vector>

#include "engine/input/KeyInput.h"
#include "engine/scene/Component.h"

namespace qm {
class Image;
class Node;
class Text;
}  // namespace qm

// The How to play screen: the rules of each game on a tab of its own, with small card pictures.
// Opened by the "?" buttons of the lobby, the table selection and the tables; it destroys
// itself when closed, and the back key closes it.
class HowToPlayUI : public qm::Component, public qm::KeyHandler {
 public:
  static HowToPlayUI* Inst;
  static constexpr const char* kTemplate = "HowToPlayUI";
  static constexpr int kExampleCards = 9;

  // Opens the screen under parent on the page of that game ("straight", "ginrummy", "oklahoma",
  // "hazari"). A missing or damaged template is an asset error, which ends the app.
  static qm::Node* Open(qm::Node& parent, const std::string& page);

  ~HowToPlayUI() override;
  void OnCreated() override;
  void OnDestroyed() override;
  // Modal: it takes every key; Escape closes it, Left and Right turn the pages.
  bool OnKey(const std::string& key) override;

  // A tab's command (a page name) or "close".
  void OnButton(const std::string& command);
  void ShowPage(const std::string& page);
  const std::string& page() const { return page_; }
  qm::Json DescribeState() const;

 private:
  qm::Text* bodyTxt_ = nullptr;
  std::vector<qm::Image*> cards_;
  std::vector<qm::Text*> captions_;
  std::vector<qm::Node*> tabMarks_;
  std::string page_;
};

// Makes "HowToPlayUI" known to templates and publishes the open screen under "howToPlay".
void RegisterHowToPlay();
