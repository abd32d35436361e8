/*
 * Fills the statistics popup once, when it is created: a table of counts per game variant and a
 * bar chart of past chip balances. The table reads GS's profile at that moment, while the chart
 * loads the balance history into balances_ and adds one child node per entry under the plot. Those
 * nodes are remembered in bars_, so DescribeState can report the real sizes and positions instead
 * of computing them again. Inst points at the open popup and lets the state section registered at
 * the end find it.
 */
#include "lobby/profile/StatsUI.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "core/state/BalanceHistory.h"
#include "core/state/GS.h"
#include "core/state/HintCount.h"
#include "core/state/SoundIds.h"
#include "engine/driver/StateRegistry.h"
#include "engine/scene/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "lobby/rules/ProfileRules.h"
#include "shared/NodeRefs.h"

StatsUI* StatsUI::Inst = nullptr;

namespace {

// mode is also the prefix of the text nodes in the template: ShowCounts writes to "straight_0" up
// to "straight_5" for the first row, so renaming a mode here means renaming those nodes.
struct VariantCounts {
  const char* mode;
  const char* label;
  int32_t plays, wins, losses;
};

std::vector<VariantCounts> CountsOf(const PlayerDetail& p) {
  return {{"straight", "Straight Gin", p.straightPlay, p.straightWin, p.straightLoss},
          {"ginrummy", "Gin Rummy", p.ginPlay, p.ginWin, p.ginLoss},
          {"oklahoma", "Oklahoma Gin", p.oklahamaPlay, p.oklahamaWin, p.oklahamaLoss},
          {"hazari", "Hazari", p.hazariPlay, p.hazariWin, p.hazariLoss}};
}

// The dash covers a variant that was never played and keeps a zero divisor away from Percentage.
std::string WinRate(int32_t wins, int32_t plays) {
  return plays <= 0 ? "-" : PlayerDetail::Percentage(wins, plays) + "%";
}

// The gap is taken off a bar's slot, the lowest bar keeps the scale's bottom value visible, and
// the widest bar stops a short history from turning into broad blocks.
constexpr float kBarGap = 1.5f, kLowestBar = 3, kWidestBar = 56;

}  // namespace

StatsUI::~StatsUI() {
  // Compared with this before clearing, so the late end of an older popup does not wipe the
  // pointer to a newer one.
  if (Inst == this) Inst = nullptr;
}

void StatsUI::OnCreated() {
  Inst = this;
  qm::refs::WireButtons(node(), [this](const std::string& command) {
    if (command != "closeStats") return;
    GS::Inst->PlaySFX(kSfxPopupClose);
    node().Destroy();
  });
  ShowCounts();
  DrawChart();
}

void StatsUI::OnDestroyed() {
  if (Inst == this) Inst = nullptr;
}

bool StatsUI::OnKey(const std::string& key) {
  if (key == qm::keys::kEscape) {
    GS::Inst->PlaySFX(kSfxPopupClose);
    node().Destroy();
  }
  // Returned for all keys, not just the back key, so none is left for the profile underneath.
  return true;  // modal
}

// Matches left before their end count as games but as neither wins nor losses: "Left" shows
// them, so the row adds up.
void StatsUI::ShowCounts() {
  for (const VariantCounts& v : CountsOf(GS::Inst->myProfile)) {
    const std::string cells[] = {v.label,
                                 std::to_string(v.plays),
                                 std::to_string(v.wins),
                                 std::to_string(v.losses),
                                 WinRate(v.wins, v.plays),
                                 std::to_string(qm::LeftMatches(v.plays, v.wins, v.losses))};
    // The bound has to equal the number of cells above; the index c is both the column and the
    // suffix of the node's name.
    for (int c = 0; c < 6; ++c)
      qm::refs::Require<qm::Text>(node(), std::string(v.mode) + "_" + std::to_string(c))
          .setText(cells[c]);
  }
  qm::refs::Require<qm::Text>(node(), "hintsTxt")
      .setText("Hints used: " + std::to_string(hintcount::Load()));
}

// One bar per game across the whole plot, its height the balance on the scale's round ends.
void StatsUI::DrawChart() {
  balances_ = balancehistory::Load();
  qm::Node& plot = qm::refs::RequireNode(node(), "plot");
  auto& caption = qm::refs::Require<qm::Text>(node(), "plotCaption");
  auto& top = qm::refs::Require<qm::Text>(node(), "plotMax");
  auto& bottom = qm::refs::Require<qm::Text>(node(), "plotMin");
  // Leaves before the scale is computed: with no entries there is nothing to scale and slot would
  // divide by zero. bars_ stays empty.
  if (balances_.empty()) {
    caption.setText("Play a game: the chart shows your chips after each of your last games.");
    return;
  }
  const qm::ChartScale scale = qm::ChartScaleFor(balances_);
  top.setText(GS::FormatNumber(scale.top));
  bottom.setText(GS::FormatNumber(scale.bottom));
  caption.setText(balances_.size() == 1 ? std::string("Chips after your last game")
                                        : "Chips after each of the last " +
                                              std::to_string(balances_.size()) + " games");
  // Takes 16 off both dimensions, which leaves a margin of 8 on each side because the bars are
  // placed around the plot's centre.
  const qm::Vec2 area = plot.size() - qm::Vec2{16, 16};
  const float slot = area.x / static_cast<float>(balances_.size());
  // Used as a divisor below, so the scale's top has to lie above its bottom even when all balances
  // are equal.
  const double span = static_cast<double>(scale.top - scale.bottom);
  // With area.x at 300 and 10 games, slot is 30, a bar is 28.5 wide and the centres run from -135
  // to 135. With one game, slot is 300, the width is held at 56 and the bar sits at 0.
  for (size_t i = 0; i < balances_.size(); ++i) {
    const float share = static_cast<float>(double(balances_[i] - scale.bottom) / span);
    // A share of 0 gives kLowestBar and a share of 1 the full height. With area.y at 103, a
    // balance halfway up the scale gives 3 + 100 * 0.5 = 53.
    const float height = kLowestBar + (area.y - kLowestBar) * share;
    qm::Node& bar = plot.CreateChild("bar" + std::to_string(i));
    bar.setSize({std::clamp(slot - kBarGap, 1.f, kWidestBar), height});
    // Subtracting half the height keeps one edge of the bars at area.y / 2 whatever their height,
    // so they stand on a common base line.
    bar.setLocalPosition(
        {-area.x / 2 + slot * (static_cast<float>(i) + 0.5f), area.y / 2 - height / 2});
    auto& image = bar.AddComponent<qm::Image>();
    image.raycastTarget = false;
    // The last entry of the history is tinted differently from the rest.
    image.tint =
        i + 1 == balances_.size() ? qm::Color::Hex(0xFFD36AFF) : qm::Color::Hex(0x1FB39CFF);
    bars_.push_back(&bar);
  }
}

// The counts are read afresh from the profile, whereas balances, bars and scale texts are those
// DrawChart left behind. With an empty history the scale holds whatever text the template gave the
// two labels.
qm::Json StatsUI::DescribeState() const {
  qm::Json rows = qm::Json::array();
  for (const VariantCounts& v : CountsOf(GS::Inst->myProfile)) {
    rows.push_back({{"mode", v.mode},
                    {"games", v.plays},
                    {"wins", v.wins},
                    {"losses", v.losses},
                    {"left", qm::LeftMatches(v.plays, v.wins, v.losses)},
                    {"winRate", WinRate(v.wins, v.plays)}});
  }
  qm::Json heights = qm::Json::array();
  qm::Json bars = qm::Json::array();
  for (const qm::Node* bar : bars_) {
    heights.push_back(bar->size().y);
    bars.push_back({bar->localPosition().x, bar->size().x});
  }
  auto text = [this](const char* name) { return qm::refs::Require<qm::Text>(node(), name).text; };
  return {{"name", kTemplate},
          {"rows", rows},
          {"hintsUsed", hintcount::Load()},
          {"balances", balances_},
          {"barHeights", heights},
          {"bars", bars},
          {"scale", {text("plotMin"), text("plotMax")}}};
}

void RegisterStats() {
  qm::ComponentRegistry::Instance().Register<StatsUI>(StatsUI::kTemplate);
  // Inst is looked up when the state is asked for, so registering needs no open popup; a closed
  // one reads as null.
  qm::StateRegistry::Instance().Register("stats", []() -> qm::Json {
    return StatsUI::Inst ? StatsUI::Inst->DescribeState() : qm::Json();
  });
}
