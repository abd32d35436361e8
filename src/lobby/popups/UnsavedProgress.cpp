/*
 * Words the warnings about progress that cannot be saved and shows them in the shared alert over a
 * given screen. ShowIfCannotSave goes by the store's present trouble, while AskBeforeBoot goes by
 * whether a write was ever possible in this run. Both take the reason from PlayerPrefs and open
 * the alert through OpenAlert.
 */
#include "lobby/popups/UnsavedProgress.h"

#include "core/state/GS.h"
#include "engine/scene/Node.h"
#include "engine/template/Template.h"
#include "platform/PlayerPrefs.h"
#include "shared/Alert_UI.h"

namespace unsaved {
namespace {

// Numbers of the alert's buttons; the last two also serve as indexes into its ButtonObjs.
constexpr int kOk = 1, kNo = 0, kContinue = 3, kRightHand = 2;

Alert_UI* OpenAlert(qm::Node& screen) {
  // Without the game state there is no alert template to use, so callers must expect null.
  if (!GS::Inst) return nullptr;
  return qm::Instantiate(GS::Inst->alertPrefeb, screen).GetComponent<Alert_UI>();
}

}  // namespace

std::string Message(const std::string& why, bool keepsTrying) {
  if (keepsTrying)
    return "Your progress cannot be saved: " + why +
           ". The game keeps trying and saves it as soon as it can.";
  return "Your saved progress cannot be read or saved: " + why +
         ". This game starts afresh and nothing of it is saved.";
}

std::string BeforeBootMessage(const std::string& why, bool keepsTrying) {
  return "Nothing has been saved since the game started (" + why + "). Chips won or lost at " +
         (keepsTrying ? "this table are kept only once saving works again."
                      : "this table will not be kept.") +
         " Play anyway?";
}

void ShowIfCannotSave(qm::Node& screen) {
  const qm::PlayerPrefs& prefs = qm::PlayerPrefs::Instance();
  const std::string why = prefs.writeTrouble();
  if (why.empty()) return;
  if (Alert_UI* alert = OpenAlert(screen))
    alert->Show(kTitle, Message(why, prefs.keepsTrying()), {kOk});
}

bool AskBeforeBoot(qm::Node& screen, std::function<void()> play) {
  const qm::PlayerPrefs& prefs = qm::PlayerPrefs::Instance();
  // Once writing has been possible in this run, the question is not asked again, even if trouble
  // comes later.
  if (prefs.everWritable()) return false;
  const std::string why = prefs.writeTrouble();
  Alert_UI* alert = OpenAlert(screen);
  // With no alert to ask through, false lets the caller go on to the table instead of leaving the
  // player stuck.
  if (!alert) return false;
  alert->onContinue = std::move(play);
  alert->Show(kTitle, BeforeBootMessage(why, prefs.keepsTrying()), {kNo, kContinue});
  // The template centres "continue", for an alert where it stands alone; here it pairs with
  // "no", in the place of the right-hand button.
  qm::Node* right = alert->ButtonObjs[kRightHand];
  if (qm::Node* button = alert->ButtonObjs[kContinue]; button && right)
    button->setLocalPosition(right->localPosition());
  return true;
}

}  // namespace unsaved
