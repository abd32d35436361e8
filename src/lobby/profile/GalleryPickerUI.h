#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/input/KeyInput.h"
#include "engine/scene/Component.h"
#include "engine/sequence/Sequence.h"
#include "platform/PictureFiles.h"

namespace qm {
class Node;
class OpacityGroup;
class ScrollView;
class Text;
}  // namespace qm

// The desktop's gallery picker: thumbnails of the pictures in the user's Pictures folder, newest
// first, in a scrolling grid. Choosing one (or dropping a file on the window) hands its path to
// the caller; closing hands nothing. Each thumbnail is named after its file.
class GalleryPickerUI : public qm::Component, public qm::KeyHandler {
 public:
  static GalleryPickerUI* Inst;
  static constexpr int kColumns = 4;
  static constexpr int kThumbSide = 160;

  using Picked = std::function<void(const std::string& path)>;  // empty: nothing chosen

  qm::OpacityGroup* _blurBG = nullptr;
  qm::Text* Title = nullptr;
  qm::Text* Message = nullptr;
  qm::ScrollView* Grid = nullptr;
  std::string ThumbPrefeb = "GalleryThumb";

  ~GalleryPickerUI() override;
  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;
  bool OnKey(const std::string& key) override;
  bool OnFileDropped(const std::string& path) override;

  // Lists the folder; `picked` hears the outcome once.
  void Open(const std::string& title, const std::string& folder, Picked picked);
  void Choose(const std::string& path);
  void Close();

  qm::Json DescribeState() const;

 private:
  void BuildGrid();
  qm::Sequence LoadThumbnails();
  void Finish(const std::string& path);

  std::string folder_;
  std::vector<qm::PictureFile> files_;
  std::vector<uint64_t> thumbs_;  // node ids, in file order
  Picked picked_;
  bool closing_ = false;
};
