/*
 * Shows a folder's pictures as a grid of thumbnails and reports one path, or an empty one, to the
 * caller. Open lists the files, BuildGrid makes a cell for each, and LoadThumbnails then fills the
 * cells over the following frames. files_ and thumbs_ run in step, so one index serves both. A
 * click, a dropped file, the close button and Escape all end in Finish.
 */
#include "lobby/profile/GalleryPickerUI.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "engine/scene/Node.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "lobby/popups/PopupFade.h"
#include "lobby/profile/IMGLoader.h"
#include "shared/NodeRefs.h"

GalleryPickerUI* GalleryPickerUI::Inst = nullptr;

namespace {

constexpr float kGalleryFadeSeconds = 0.25f;
constexpr float kCellPitch = 200.f;

}  // namespace

GalleryPickerUI::~GalleryPickerUI() {
  if (Inst == this) Inst = nullptr;
}

void GalleryPickerUI::OnCreated() {
  using qm::refs::Require;
  Inst = this;
  _blurBG = &Require<qm::OpacityGroup>(node(), "_blurBG");
  Title = &Require<qm::Text>(node(), "Title");
  Message = &Require<qm::Text>(node(), "Message");
  Grid = &Require<qm::ScrollView>(node(), "Grid");
  qm::refs::WireButtons(node(), [this](const std::string& command) {
    if (command == "close") Close();
  });
}

void GalleryPickerUI::OnStart() {
  lobby::FadeGroup(*_blurBG, 0, 1, kGalleryFadeSeconds);
}

void GalleryPickerUI::OnDestroyed() {
  if (Inst == this) Inst = nullptr;
}

bool GalleryPickerUI::OnKey(const std::string& key) {
  if (key != qm::keys::kEscape) return false;
  Close();
  return true;
}

bool GalleryPickerUI::OnFileDropped(const std::string& path) {
  Choose(path);
  return true;
}

void GalleryPickerUI::Open(const std::string& title, const std::string& folder, Picked picked) {
  Title->setText(title);
  folder_ = folder;
  // Stored before the folder is looked at, so that closing the picker after one of the messages
  // below still reports to the caller.
  picked_ = std::move(picked);
  std::error_code ec;
  // With the error code this overload does not throw; a folder that cannot be examined counts as
  // missing.
  if (!std::filesystem::is_directory(folder, ec)) {
    Message->setText("There is no Pictures folder at " + folder + ".");
    return;
  }
  files_ = qm::ListPictureFiles(folder);
  if (files_.empty()) {
    Message->setText("There are no PNG or JPEG pictures in " + folder + ".");
    return;
  }
  Message->setText("");
  BuildGrid();
  // Has to follow BuildGrid, as the sequence walks thumbs_. BuildGrid only adds to that list, so a
  // picker is meant to be opened once.
  node().StartSequence(LoadThumbnails());
}

void GalleryPickerUI::BuildGrid() {
  qm::Node& content = *Grid->content();
  // Rounds up: 9 files in 4 columns give (9 + 3) / 4 = 3 rows.
  const int rows = (static_cast<int>(files_.size()) + kColumns - 1) / kColumns;
  const qm::Vec2 size{kColumns * kCellPitch, rows * kCellPitch};
  // At least as tall as the view, so a few pictures start at its top instead of its middle.
  content.setSize({size.x, std::max(size.y, Grid->node().size().y)});
  // Positions count from the centre of the content. It is 800 wide, so the left edge is at -400
  // and the first column's centre at -400 + 100 = -300.
  const qm::Vec2 topLeft = content.size() * -0.5f;
  for (size_t i = 0; i < files_.size(); ++i) {
    qm::Node& thumb = qm::Instantiate(ThumbPrefeb, content);
    thumb.setName(files_[i].name);
    const auto column = static_cast<float>(i % kColumns), row = static_cast<float>(i / kColumns);
    thumb.setLocalPosition(topLeft +
                           qm::Vec2{(column + 0.5f) * kCellPitch, (row + 0.5f) * kCellPitch});
    if (qm::Node* caption = thumb.FindDeep("Caption"))
      if (auto* text = caption->GetComponent<qm::Text>()) text->setText(files_[i].name);
    if (auto* button = thumb.GetComponent<qm::Button>()) {
      const std::string path = files_[i].path;
      button->AddListener([this, path](const std::string&) { Choose(path); });
    }
    // Keeps the id and not a pointer, because the node is looked up again in later frames and may
    // be gone by then.
    thumbs_.push_back(thumb.id());
  }
  Grid->ScrollToTop();
}

// One thumbnail a frame, so a large folder never stalls the screen; each spins until it is in.
qm::Sequence GalleryPickerUI::LoadThumbnails() {
  for (size_t i = 0; i < thumbs_.size(); ++i) {
    co_await qm::NextFrame();
    qm::Node* thumb = qm::Node::FindById(thumbs_[i]);
    auto* loader = thumb ? thumb->GetComponent<IMGLoader>() : nullptr;
    if (!loader) continue;
    std::string error;
    qm::PicturePtr picture =
        qm::LoadPictureAtMost(files_[i].path, kThumbSide, files_[i].name, error);
    // A picture that failed to load is handed over as null, which still stops the spinner.
    loader->SetLoaded(picture);
    if (picture) loader->icon->setColor(qm::Color::White());  // else the dimmed placeholder stays
  }
}

void GalleryPickerUI::Choose(const std::string& path) {
  if (GS::Inst) GS::Inst->PlaySFX(kSfxButton);
  Finish(path);
}

void GalleryPickerUI::Close() {
  if (GS::Inst) GS::Inst->PlaySFX(kSfxPopupClose);
  Finish("");
}

void GalleryPickerUI::Finish(const std::string& path) {
  // Lets only the first outcome through, so a click during the closing fade does not report a
  // second time.
  if (closing_) return;
  closing_ = true;
  node().StopAllSequences();
  // Moved into a local, so the callback being run does not depend on the picker's own member.
  Picked picked = std::move(picked_);
  qm::Node& self = node();
  lobby::FadeGroup(*_blurBG, _blurBG->alpha, 0, kGalleryFadeSeconds).OnComplete(self, [&self] {
    self.Destroy();
  });
  // The caller hears the path at once, while the picker is still fading out and before it is
  // destroyed.
  if (picked) picked(path);
}

qm::Json GalleryPickerUI::DescribeState() const {
  qm::Json pictures = qm::Json::array();
  int loaded = 0;
  for (size_t i = 0; i < files_.size(); ++i) {
    pictures.push_back(files_[i].name);
    qm::Node* thumb = i < thumbs_.size() ? qm::Node::FindById(thumbs_[i]) : nullptr;
    auto* loader = thumb ? thumb->GetComponent<IMGLoader>() : nullptr;
    // Counts failed pictures too, since SetLoaded marks them as loaded; the number reaches the
    // size of "pictures" once each has been tried.
    loaded += loader && loader->isLoaded;
  }
  return {{"name", "GalleryPickerUI"}, {"Title", Title->text}, {"folder", folder_},
          {"Message", Message->text},  {"pictures", pictures}, {"loaded", loaded},
          {"closing", closing_}};
}
