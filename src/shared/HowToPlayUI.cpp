/*
 * Shows the rules page by page and lays out the example cards. Open creates the screen from its
 * template, OnCreated collects the nodes by name, and ShowPage fills them; tabs and arrow keys
 * lead back to ShowPage, while Escape goes through OnButton like the close button. Inst points to
 * the screen last created, and the driver's state is read through it. cards_, captions_ and
 * tabMarks_ keep null for absent nodes, so their indices still match the cards and pages.
 */
#include "shared/HowToPlayUI.h"

#include <nlohmann/json.hpp>

#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "engine/driver/StateRegistry.h"
#include "engine/scene/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "shared/HowToPlayPages.h"
#include "shared/NodeLookup.h"

HowToPlayUI* HowToPlayUI::Inst = nullptr;

namespace {

// Inside a group the card centres lie 54 apart; from one group to the next, 54 + 120 = 174.
constexpr float kExampleCardSpacing = 54, kExampleGroupGap = 120;

void Wire(qm::Node& root, HowToPlayUI& screen) {
  if (auto* button = root.GetComponent<qm::Button>())
    button->AddListener([&screen](const std::string& command) { screen.OnButton(command); });
  for (const auto& child : root.children()) Wire(*child, screen);
}

}  // namespace

qm::Node* HowToPlayUI::Open(qm::Node& parent, const std::string& page) {
  qm::Node& screen = qm::Instantiate(kTemplate, parent);
  // ShowPage indexes lists that OnCreated fills, so it has to come after creation.
  if (auto* rules = screen.GetComponent<HowToPlayUI>()) rules->ShowPage(page);
  if (GS::Inst) GS::Inst->PlaySFX(kSfxPopupOpen);
  return &screen;
}

HowToPlayUI::~HowToPlayUI() {
  if (Inst == this) Inst = nullptr;
}

void HowToPlayUI::OnCreated() {
  Inst = this;
  bodyTxt_ = qm::ComponentAt<qm::Text>(node(), "bodyTxt");
  for (int i = 0; i < kExampleCards; ++i) {
    cards_.push_back(qm::ComponentAt<qm::Image>(node(), "example" + std::to_string(i)));
    captions_.push_back(qm::ComponentAt<qm::Text>(node(), "caption" + std::to_string(i)));
  }
  for (const HowToPlayPage& page : HowToPlayPages())
    tabMarks_.push_back(node().FindDeep("tabMark_" + page.name));
  Wire(node(), *this);
}

void HowToPlayUI::OnDestroyed() {
  // A newer screen may already have taken Inst, and its pointer must stay.
  if (Inst == this) Inst = nullptr;
}

bool HowToPlayUI::OnKey(const std::string& key) {
  const auto& pages = HowToPlayPages();
  size_t at = 0;
  while (at < pages.size() && pages[at].name != page_) ++at;
  if (key == qm::keys::kEscape) {
    OnButton("close");
  } else if (key == qm::keys::kRight) {
    // Both directions wrap: with four pages, Right on the last gives (3 + 1) % 4 = 0 and Left on
    // the first (0 + 4 - 1) % 4 = 3. Adding the size keeps the unsigned index from going below
    // zero.
    ShowPage(pages[(at + 1) % pages.size()].name);
  } else if (key == qm::keys::kLeft) {
    ShowPage(pages[(at + pages.size() - 1) % pages.size()].name);
  }
  return true;
}

void HowToPlayUI::OnButton(const std::string& command) {
  if (GS::Inst) GS::Inst->PlaySFX(kSfxButton);
  if (command == "close") {
    if (GS::Inst) GS::Inst->PlaySFX(kSfxPopupClose);
    node().Destroy();
    // Going on would hand "close" to ShowPage, which shows the first page for an unknown name.
    return;
  }
  ShowPage(command);
}

// The example groups sit in one row, each group's cards side by side and its caption under it.
void HowToPlayUI::ShowPage(const std::string& name) {
  const HowToPlayPage& page = HowToPlayPageNamed(name);
  // The page's own name, not the argument, so after a fallback the tab mark and the arrow keys
  // agree with the text.
  page_ = page.name;
  qm::SetText(bodyTxt_, page.text);
  const auto& pages = HowToPlayPages();
  for (size_t i = 0; i < tabMarks_.size(); ++i)
    if (tabMarks_[i]) tabMarks_[i]->SetActive(pages[i].name == page_);
  std::vector<std::pair<std::string, int>> shown;  // card, group
  for (size_t g = 0; g < page.examples.size(); ++g)
    for (const std::string& card : page.examples[g].cards) shown.emplace_back(card, int(g));
  float width = 0;
  for (size_t i = 0; i < shown.size(); ++i)
    width += (i == 0 ? 0
                     : (shown[i].second != shown[i - 1].second ? kExampleGroupGap : 0) +
                           kExampleCardSpacing);
  // Centres the row. The Gin examples have 8 cards in 3 groups: 7 * 54 + 2 * 120 = 618, so x runs
  // from -309 to 309.
  float x = -width / 2;
  for (int i = 0; i < kExampleCards; ++i) {
    qm::Image* image = cards_[i];
    qm::Text* caption = captions_[i];
    const bool used = i < static_cast<int>(shown.size());
    if (image) image->node().SetActive(used);
    // Captions of the previous page may sit under other cards, so each starts hidden.
    if (caption) caption->node().SetActive(false);
    if (!used || !image) continue;
    if (i > 0)
      x += kExampleCardSpacing + (shown[i].second != shown[i - 1].second ? kExampleGroupGap : 0);
    image->setPicturePath("Cards/" + shown[i].first);
    image->node().setLocalPosition({x, image->node().localPosition().y});
    // The caption goes under the middle card of its group.
    const auto& group = page.examples[shown[i].second];
    int first = i;
    while (first > 0 && shown[first - 1].second == shown[i].second) --first;
    // Integer division picks the card: offset 1 for three cards, 1 (the right one) for two, 0 for
    // a single card.
    if (caption && i - first == static_cast<int>(group.cards.size()) / 2) {
      caption->node().SetActive(true);
      caption->setText(group.caption);
      caption->node().setLocalPosition({x, caption->node().localPosition().y});
    }
  }
}

qm::Json HowToPlayUI::DescribeState() const {
  const HowToPlayPage& page = HowToPlayPageNamed(page_);
  qm::Json examples = qm::Json::array();
  for (const auto& example : page.examples)
    examples.push_back({{"cards", example.cards}, {"caption", example.caption}});
  return {{"name", kTemplate},
          {"page", page_},
          {"title", page.title},
          {"text", bodyTxt_ ? bodyTxt_->text : ""},
          {"examples", examples}};
}

void RegisterHowToPlay() {
  qm::ComponentRegistry::Instance().Register<HowToPlayUI>(HowToPlayUI::kTemplate);
  qm::StateRegistry::Instance().Register("howToPlay", []() -> qm::Json {
    // Null while no screen is open.
    return HowToPlayUI::Inst ? HowToPlayUI::Inst->DescribeState() : qm::Json();
  });
}
