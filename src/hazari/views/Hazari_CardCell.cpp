/*
 * Runs one card's gestures and looks against the live table, which is looked up through
 * Hazari_PlayUI::Inst at each use because it may be absent. A drag starts in OnBeginDrag, which
 * notes the card's index and neighbours; OnDrag moves the node and calls Swap as it passes a
 * neighbour, and OnEndDrag has the table read the groups again. The table's UserCards is the
 * shared order that Swap changes. A tap just hands the card's name to the table.
 */
#include "hazari/views/Hazari_CardCell.h"

#include <nlohmann/json.hpp>
#include <tuple>

#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Props.h"
#include "engine/ui/Shadow.h"
#include "hazari/table/Hazari_PlayUI.h"

using qm::Node;
namespace Tween = qm::Tween;

namespace {

constexpr float kSwapSeconds = 0.2f;
constexpr float kHighlightSeconds = 0.2f;

}  // namespace

Hazari_PlayUI* Hazari_CardCell::table() const {
  return Hazari_PlayUI::Inst;
}

qm::TapSignal* Hazari_CardCell::TapSource() const {
  return Hazari_PlayUI::Inst ? &Hazari_PlayUI::Inst->OnCardTapAction : nullptr;
}

void Hazari_CardCell::Configure(const qm::Json& props) {
  if (props.contains("back"))
    backSprite = qm::Resources::LoadPicture(props["back"].get<std::string>());
  // Missing, surplus or unreadable entries leave the default tints alone: each one is parsed into
  // a temporary and copied only on success.
  if (props.contains("color")) {
    for (size_t i = 0; i < color.size() && i < props["color"].size(); ++i) {
      qm::Color parsed;
      if (qm::ParseHexColor(props["color"][i].get<std::string>(), parsed)) color[i] = parsed;
    }
  }
}

void Hazari_CardCell::OnCreated() {
  templateSize = node().size();
  BindCardNodes();
  cardGlow = node().Find("cardGlow");
  if (cardGlow) cardGlow->SetActive(false);
}

void Hazari_CardCell::OnDestroyed() {
  if (Hazari_PlayUI* t = table()) t->ForgetCardView(this);
}

void Hazari_CardCell::SetButton(bool enabled) {
  if (cardBtn) cardBtn->setEnabled(enabled);
}

// ---- looks ----

void Hazari_CardCell::HighLightCard(bool show, bool isAlpha) {
  if (cardGlow) cardGlow->SetActive(show);
  if (card_img) card_img->setColor(isAlpha ? color[0] : color[1]);
  Tween::Scale(node(), show ? 0.8f : 0.6f, kHighlightSeconds);
}

// ---- touches: only the hand's cards hear them (a table card's gestures are off) ----

void Hazari_CardCell::OnPointerUp(qm::PointerEvent& e) {
  Hazari_PlayUI* t = table();
  if (!t || e.dragging || t->isDistributing) return;
  t->CardTapAction(cardName());
}

// The phase is tested along with the flag, so a drag still under way when the arrangement ends
// stops moving cards at once.
bool Hazari_CardCell::dragging() const {
  const Hazari_PlayUI* t = table();
  return dragging_ && t && t->isArrangingCards;
}

void Hazari_CardCell::OnBeginDrag(qm::PointerEvent&) {
  Hazari_PlayUI* t = table();
  if (!t || !t->isArrangingCards) return;
  dragging_ = true;
  // The sibling index serves as the index into UserCards, so the hand's nodes must stand in the
  // same order as that vector.
  PreNextCard(node().GetSiblingIndex());
}

void Hazari_CardCell::PreNextCard(int index) {
  sourceIndex = index;
  std::tie(preCard, nextCard) = NeighboursInHand(table()->UserCards, index);
}

void Hazari_CardCell::OnDrag(qm::PointerEvent& e) {
  if (!dragging()) return;
  Hazari_PlayUI* t = table();
  node().setWorldPosition({e.x, e.y});
  const float halfWidth = node().size().x / 2;
  const float x = node().worldPosition().x;
  const int count = static_cast<int>(t->UserCards.size());
  // The swap comes when this card's centre reaches the neighbour's, and not more than half a card
  // beyond the end slot. With slot 0 at 100, a width of 110 and the left neighbour at 200, a
  // leftward move swaps for x from 200 down to 45.
  if (e.deltaX < 0) {
    if (x >= t->HandSlotX(0) - halfWidth && preCard && x <= preCard->node().worldPosition().x)
      Swap(sourceIndex - 1);
  } else if (x <= t->HandSlotX(count - 1) + halfWidth && nextCard &&
             x >= nextCard->node().worldPosition().x) {
    Swap(sourceIndex + 1);
  }
}

// Exchanges this card with its neighbour at toIndex, in the hand and in display order; the
// neighbour slides to the place this card left.
void Hazari_CardCell::Swap(int toIndex) {
  const int from = sourceIndex;
  Hazari_CardCell* displaced = SwapInHand(table()->UserCards, this, from, toIndex);
  if (!displaced) return;
  // Only the neighbour is sent to a slot; this card stays under the pointer. PreNextCard must
  // follow, or the next OnDrag would compare with the old neighbours.
  Tween::MoveLocal(displaced->node(), table()->calculatedPosition(from, false, 0), kSwapSeconds);
  PreNextCard(toIndex);
}

void Hazari_CardCell::OnEndDrag(qm::PointerEvent&) {
  // Read before the flag is cleared, since dragging() depends on it.
  const bool wasDragging = dragging();
  dragging_ = false;
  if (!wasDragging) return;
  Hazari_PlayUI* t = table();
  t->ReArrangeGroup();
  t->CardTapAction("");
  sourceIndex = 0;
  preCard = nextCard = nullptr;
}

// ---- driver ----

void Hazari_CardCell::Describe(qm::Json& out) const {
  TableCardCell::Describe(out);
  out["glow"] = cardGlow && cardGlow->activeSelf();
}
