// The keyboard at the Hazari table: during the arrangement the arrows choose a card and, with
// Shift, move it one place; S sorts and Enter is Ready, as their buttons; F1 says the keys.
// Outside the arrangement the keys go to the keyboard focus over the table's buttons.
#include <algorithm>

#include "core/state/GS.h"
#include "engine/input/KeyInput.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "hazari/table/Hazari_PlayUI.h"
#include "hazari/views/Hazari_CardCell.h"
#include "shared/HowToPlayUI.h"
#include "shared/table/TableCardCell.h"

namespace keys = qm::keys;

namespace {

constexpr float kChosenLift = 26;  // a chosen card stands this far above the hand

}  // namespace

bool Hazari_PlayUI::CoveredByQuestion() const {
  const GS& gs = *GS::Inst;
  for (const auto& child : node().children()) {
    if (child->destroyPending() || !child->activeSelf()) continue;
    const std::string& name = child->name();
    if (name == gs.alertPrefeb || name == gs.settingPrefeb || name == HowToPlayUI::kTemplate)
      return true;
  }
  return false;
}

bool Hazari_PlayUI::OnKey(const std::string& key) {
  if (key == keys::kEscape) {
    OnPlayingOptionClick("back");
    return true;
  }
  if (CoveredByQuestion()) return false;
  if (key == keys::kF1) {
    GS::Inst->ShowToastMsg(kKeysHelp, 4);
    return true;
  }
  if (!isArrangingCards || isDistributing || !inputEnabled()) return false;
  if (key == "S") {
    OnGamesOptions("sort");
  } else if (key == keys::kEnter) {
    OnGamesOptions("ready");
  } else if (key == keys::kLeft || key == keys::kRight) {
    ChooseCard(key == keys::kLeft ? -1 : 1);
  } else if (key == keys::kShiftLeft || key == keys::kShiftRight) {
    MoveChosenCard(key == keys::kShiftLeft ? -1 : 1);
  } else {
    return false;
  }
  return true;
}

void Hazari_PlayUI::ChooseCard(int step) {
  const int last = static_cast<int>(UserCards.size()) - 1;
  if (last < 0) return;
  keyCard_ = keyCard_ < 0 ? (step < 0 ? last : 0) : std::clamp(keyCard_ + step, 0, last);
  RearrangeUserCards();
}

// The chosen card changes places with its neighbour; the groups are read again as after a drag.
void Hazari_PlayUI::MoveChosenCard(int step) {
  if (keyCard_ < 0 || keyCard_ >= static_cast<int>(UserCards.size())) return ChooseCard(step);
  const int to = keyCard_ + step;
  if (!SwapInHand(UserCards, UserCards[keyCard_], keyCard_, to)) return;
  keyCard_ = to;
  ReArrangeGroup();
}

float Hazari_PlayUI::ChosenLift(int index) const {
  return index == keyCard_ && isArrangingCards ? -kChosenLift : 0.f;
}
