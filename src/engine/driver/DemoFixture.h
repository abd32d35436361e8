#pragma once

#include "engine/scene/Component.h"

namespace qm {

class Text;

// Controller of the engine's own demonstration scene ("Demo"): a counter button, a reset button,
// a slider and a text input echoed in a status line, and a card that tweens back and forth. The
// automation driver's tests play it; it is no screen of the game.
class DemoFixture : public Component {
 public:
  void OnStart() override;
  static void Register();

 private:
  void Refresh();
  void SwingCard(bool right);

  Text* status_ = nullptr;
  int presses_ = 0;
  int sliderValue_ = 0;
  std::string typed_;
};

}  // namespace qm
