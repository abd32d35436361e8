#pragma once

#include <string>

#include "engine/input/KeyInput.h"
#include "engine/resources/Picture.h"
#include "engine/scene/Component.h"

namespace qm {
class Button;
class Image;
class InputField;
class Node;
class OpacityGroup;
class Text;
}  // namespace qm

// The profile popup of the lobby: the user's picture, name, chips and Gin and Hazari statistics;
// renaming, and a new picture from the camera or the gallery. It destroys itself when closed; the
// back key closes the picture chooser first, then the popup.
class UserProfileUI : public qm::Component, public qm::KeyHandler {
 public:
  static UserProfileUI* Inst;
  static constexpr int kPictureSide = 256;
  static constexpr const char* kGalleryTitle = "Select profile picture";
  static constexpr const char* kRefusedPicture = "That file cannot be used as a profile picture.";

  qm::Node* _rect = nullptr;
  qm::OpacityGroup* _blurBG = nullptr;
  qm::Image* profilePic = nullptr;
  qm::Text* nametxt = nullptr;
  qm::Text* chipTxt = nullptr;
  qm::Text* GinplayedTxt = nullptr;
  qm::Text* GinwinTxt = nullptr;
  qm::Text* GinwinPerTxt = nullptr;
  qm::Text* hazariPlayed = nullptr;
  qm::Text* hazariWinTxt = nullptr;
  qm::Text* hazariwinPerTxt = nullptr;
  qm::Text* editBtn = nullptr;
  qm::InputField* nameInput = nullptr;
  qm::Button* picBtn = nullptr;
  qm::OpacityGroup* UploadProfilePictureOptionUI = nullptr;
  qm::Node* UploadProfilePopup = nullptr;
  qm::Node* UploadProfileCloseBtn = nullptr;
  std::string GalleryPrefeb = "GalleryPickerUI";

  ~UserProfileUI() override;
  void OnCreated() override;
  void OnStart() override;
  void OnDestroyed() override;
  bool OnKey(const std::string& key) override;
  bool OnFileDropped(const std::string& path) override;

  // "nameedit", "editProfile" or "close".
  void OnProfileBtnClick(const std::string& command);
  void OnEditButton() { OnProfileBtnClick("nameedit"); }
  void onUsernameValueChanged();
  // "camera", "gallery" or "cancel".
  void OnProfileSelectUIClick(const std::string& command);
  void onUploadProfileCloseScreen();
  // What the camera or the gallery hands back: a picture file's path, or nothing.
  void OnPicturePath(const std::string& path);

  bool chooserShown() const;
  qm::Json DescribeState() const;

 private:
  void OnButton(const std::string& command);
  void FillData();
  void ToggleNameEdit();
  void CommitNameEdit();
  void OpenChooser();
  void OpenGallery();
  void SetProfilePicture(const qm::PicturePtr& picture);
  void Close();
  void RefreshDashboard();

  bool closing_ = false;
};

// Makes the profile's components known to templates and publishes the open profile under
// "profile" and the open gallery under "gallery" in the driver's state.
void RegisterProfile();
