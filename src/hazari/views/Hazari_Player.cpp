/*
 * Binds a seat's child nodes by name when created and keeps its running score in step with the
 * points text. Parts used after binding are checked for null first.
 */
#include "hazari/views/Hazari_Player.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shared/NodeLookup.h"

void Hazari_Player::OnCreated() {
  Profile = ComponentAt<qm::Image>(node(), "Profile");
  glow = node().FindDeep("glow");
  coinsRef = node().FindDeep("coinsRef");
  userName = ComponentAt<qm::Text>(node(), "userName");
  coinsTxt = ComponentAt<qm::Text>(node(), "coinsTxt");
  pointsTxt = ComponentAt<qm::Text>(node(), "pointsTxt");
}

void Hazari_Player::Clear() {
  playerScore = 0;
  if (pointsTxt) pointsTxt->setText("0");
}

// Adds to the total rather than replacing it: 120 and then 80 shows 200. Clear starts the count
// again from zero.
void Hazari_Player::UpdateScore(int score) {
  playerScore += score;
  if (pointsTxt) pointsTxt->setText(std::to_string(playerScore));
}

void Hazari_Player::ShowGlow(bool on) {
  if (glow) glow->SetActive(on);
}

bool Hazari_Player::glowing() const {
  return glow && glow->activeSelf();
}

std::string Hazari_Player::name() const {
  return userName ? userName->text : "";
}
