/*
 * Runs the profile popup, from its fade in to the fade out that ends in its destruction. Button
 * presses arrive as command strings in OnButton, which splits them between the picture chooser and
 * the popup itself. Edits go to GS first and are then pushed to the dashboard, if there is one. A
 * new picture, whether picked in the gallery or dropped as a file, passes through OnPicturePath
 * and SetProfilePicture. Two node states double as logic: an active nameInput means a name is
 * being edited, and the chooser's active flag and scale tell whether it is up. Once closing_ is
 * set, further commands and pictures are ignored while the fade runs.
 */
#include "lobby/profile/UserProfileUI.h"

#include <nlohmann/json.hpp>

#include "core/state/GS.h"
#include "core/state/SoundIds.h"
#include "engine/driver/StateRegistry.h"
#include "engine/scene/Node.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Template.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"
#include "lobby/dashboard/DashboardUI.h"
#include "lobby/popups/PopupFade.h"
#include "lobby/profile/GalleryPickerUI.h"
#include "lobby/profile/IMGLoader.h"
#include "lobby/profile/StatsUI.h"
#include "lobby/rules/ProfileRules.h"
#include "platform/ImageCodec.h"
#include "platform/Log.h"
#include "platform/PictureFiles.h"
#include "services/ads/AdsManager.h"
#include "shared/NodeRefs.h"

UserProfileUI* UserProfileUI::Inst = nullptr;

namespace Tween = qm::Tween;

namespace {

constexpr float kProfileFadeSeconds = 0.6f;
// A command listed here goes to OnProfileSelectUIClick; one that is not goes to OnProfileBtnClick.
// A new picture source has to be added here as well as handled there.
constexpr const char* kSourceCommands[] = {"camera", "gallery", "cancel"};

bool IsSourceCommand(const std::string& command) {
  for (const char* source : kSourceCommands)
    if (command == source) return true;
  return false;
}

}  // namespace

UserProfileUI::~UserProfileUI() {
  // Inst may already belong to a newer popup, which must keep it.
  if (Inst == this) Inst = nullptr;
}

void UserProfileUI::OnCreated() {
  using qm::refs::Require;
  using qm::refs::RequireNode;
  Inst = this;
  _rect = &RequireNode(node(), "_rect");
  _blurBG = &Require<qm::OpacityGroup>(node(), "_blurBG");
  profilePic = &Require<qm::Image>(node(), "profilePic");
  // Pairs the address of a member pointer with the name of its node, so a single loop fills all
  // the text fields. The names must match the template.
  for (auto [field, name] : {std::pair{&nametxt, "nametxt"},
                             {&chipTxt, "chipTxt"},
                             {&GinplayedTxt, "GinplayedTxt"},
                             {&GinwinTxt, "GinwinTxt"},
                             {&GinwinPerTxt, "GinwinPerTxt"},
                             {&hazariPlayed, "hazariPlayed"},
                             {&hazariWinTxt, "hazariWinTxt"},
                             {&hazariwinPerTxt, "hazariwinPerTxt"},
                             {&editBtn, "editBtn"}})
    *field = &Require<qm::Text>(node(), name);
  nameInput = &Require<qm::InputField>(node(), "nameInput");
  picBtn = &Require<qm::Button>(node(), "picBtn");
  UploadProfilePictureOptionUI = &Require<qm::OpacityGroup>(node(), "UploadProfilePictureOptionUI");
  UploadProfilePopup = &RequireNode(node(), "UploadProfilePopup");
  UploadProfileCloseBtn = &RequireNode(node(), "UploadProfileCloseBtn");

  // Wired after the lookups above, so a command cannot meet a field that is still null.
  qm::refs::WireButtons(node(), [this](const std::string& command) { OnButton(command); });
  nameInput->onValueChanged.push_back([this](const std::string&) { onUsernameValueChanged(); });
  nameInput->onSubmit.push_back([this](const std::string&) { CommitNameEdit(); });
  // Both nodes start inactive because activeSelf is read later as "a name is being edited" and
  // "the chooser is open".
  nameInput->node().SetActive(false);
  UploadProfilePictureOptionUI->node().SetActive(false);
  // No capture on this machine: the camera is offered but cannot be chosen.
  const bool camera = qm::HasCameraCapture();
  // The camera button and its note are looked up leniently: a template without them still works,
  // unlike the required nodes above.
  if (qm::Node* cameraBtn = node().FindDeep("cameraBtn"))
    if (auto* button = cameraBtn->GetComponent<qm::Button>()) button->setInteractable(camera);
  if (qm::Node* note = node().FindDeep("cameraNote")) note->SetActive(!camera);
}

void UserProfileUI::OnDestroyed() {
  if (Inst == this) Inst = nullptr;
}

// The entrance fade and the data wait for OnStart, when OnCreated has already resolved the fields
// they use.
void UserProfileUI::OnStart() {
  lobby::FadeGroup(*_blurBG, 0, 1, kProfileFadeSeconds);
  FillData();
}

// Copies the values once. Nothing here follows later changes in GS, so code that changes the name
// or the picture must update the widget too, as CommitNameEdit and SetProfilePicture do.
void UserProfileUI::FillData() {
  const GS& gs = *GS::Inst;
  const PlayerDetail& me = gs.myProfile;
  profilePic->setPicture(gs.profilePic);
  chipTxt->setText(GS::FormatNumber(me.userChip));
  nametxt->setText(me.UserName);
  GinplayedTxt->setText(std::to_string(me.totalPlay()));
  GinwinTxt->setText(std::to_string(me.totalWin()));
  GinwinPerTxt->setText(qm::PercentText(me.getWinPercentage()));
  hazariPlayed->setText(std::to_string(me.hazariPlay));
  hazariWinTxt->setText(std::to_string(me.hazariWin));
  hazariwinPerTxt->setText(qm::PercentText(me.getWinHazariPercentage()));
}

// Peels off one layer per press: the chooser if it is up, otherwise the popup. Keys other than the
// back key are left to others.
bool UserProfileUI::OnKey(const std::string& key) {
  if (key != qm::keys::kEscape) return false;
  if (chooserShown()) {
    onUploadProfileCloseScreen();
  } else {
    OnProfileBtnClick("close");
  }
  return true;
}

// A dropped file counts as a choice in the open chooser. In other states it is turned down, so a
// stray drop cannot change the picture.
bool UserProfileUI::OnFileDropped(const std::string& path) {
  if (!chooserShown() || closing_) return false;
  OnPicturePath(path);
  return true;
}

void UserProfileUI::OnButton(const std::string& command) {
  if (IsSourceCommand(command)) return OnProfileSelectUIClick(command);
  OnProfileBtnClick(command);
}

void UserProfileUI::OnProfileBtnClick(const std::string& command) {
  GS::Inst->PlaySFX(kSfxButton);
  // Checked after the sound, so a press during the closing fade is still heard but does nothing.
  if (closing_) return;
  if (command == "nameedit") return ToggleNameEdit();
  if (command == "stats") {
    GS::Inst->PlaySFX(kSfxPopupOpen);
    qm::Instantiate(StatsUI::kTemplate, node());
    return;
  }
  if (command == "editProfile") return OpenChooser();
  if (command == "close") Close();
}

void UserProfileUI::ToggleNameEdit() {
  // The edit button has two roles: with the field hidden it opens it, with the field shown it
  // confirms the name.
  if (nameInput->node().activeSelf()) return CommitNameEdit();
  nameInput->SetText(nametxt->text, false);
  nameInput->node().SetActive(true);
  nameInput->Focus();
  editBtn->setText("Okay");
}

// "Okay", Enter in the field and closing the profile all keep the name being edited.
void UserProfileUI::CommitNameEdit() {
  qm::Node& input = nameInput->node();
  // Lets callers such as OpenChooser and Close commit without asking whether an edit is running.
  // It also keeps a second call from storing the same edit twice.
  if (!input.activeSelf()) return;
  input.SetActive(false);
  nametxt->setText(nameInput->text());
  editBtn->setText("Edit");
  GS& gs = *GS::Inst;
  // Compared before the assignment below overwrites the old name. Confirming an unchanged name
  // therefore refreshes the dashboard but writes no save.
  const bool renamed = gs.myProfile.UserName != nametxt->text;
  gs.myProfile.UserName = nametxt->text;
  RefreshDashboard();
  if (renamed) gs.SaveData();  // kept at once, not only when the app pauses or quits
}

// Filters on each reported change rather than at the end, so the text CommitNameEdit picks up has
// already been through FilterUserName.
void UserProfileUI::onUsernameValueChanged() {
  nameInput->SetText(qm::FilterUserName(nameInput->text()), false);
}

void UserProfileUI::OpenChooser() {
  // An unfinished rename is kept before the chooser covers it.
  CommitNameEdit();
  qm::Node& chooser = UploadProfilePictureOptionUI->node();
  chooser.SetActive(true);
  // A closing animation may still be running, and its completion would deactivate the chooser just
  // opened. Stopping it first also keeps two tweens from pulling the same scale in opposite
  // directions.
  Tween::KillAll(*UploadProfilePopup);
  Tween::KillAll(*UploadProfileCloseBtn);
  UploadProfilePopup->setLocalScale(0.f);
  UploadProfileCloseBtn->setLocalScale(0.f);
  // Copied to a local so the completion callback carries the node itself and needs no access to
  // this. The close button starts to grow when the popup has finished, so the whole entrance takes
  // 0.4 + 0.5 = 0.9 seconds.
  qm::Node* closeBtn = UploadProfileCloseBtn;
  Tween::Scale(*UploadProfilePopup, 1.f, 0.4f)
      .Ease(qm::Ease::OutBack)
      .OnComplete(*closeBtn,
                  [closeBtn] { Tween::Scale(*closeBtn, 1.f, 0.5f).Ease(qm::Ease::OutBack); });
  lobby::FadeGroup(*UploadProfilePictureOptionUI, 0, 1, 0.2f);
}

void UserProfileUI::OnProfileSelectUIClick(const std::string& command) {
  if (command == "cancel") return onUploadProfileCloseScreen();  // it plays the press itself
  GS::Inst->PlaySFX(kSfxButton);
  if (closing_) return;
  if (command == "gallery") return OpenGallery();
  if (command == "camera") {
    // Only reached where a capture exists; this build has none, so nothing comes back.
    if (!qm::HasCameraCapture()) qm::Log::Info("Camera capture is not available here");
  }
}

void UserProfileUI::OpenGallery() {
  // One picker at a time: a second press while the gallery is open changes nothing.
  if (GalleryPickerUI::Inst) return;
  qm::Node& made = qm::Instantiate(GalleryPrefeb, node());
  // The callback keeps the node's id instead of this, because a pointer could dangle by the time a
  // file is chosen. The lookup then finds nothing for a profile that is gone, and destroyPending
  // rules out one that is about to go.
  const uint64_t self = node().id();
  made.GetComponent<GalleryPickerUI>()->Open(
      kGalleryTitle, qm::PicturesFolder(), [self](const std::string& path) {
        // The profile may have closed meanwhile.
        qm::Node* profile = qm::Node::FindById(self);
        if (!profile || profile->destroyPending()) return;
        if (auto* ui = profile->GetComponent<UserProfileUI>()) ui->OnPicturePath(path);
      });
}

// Meeting point of the gallery and of dropped files. A file that cannot be loaded leaves the
// chooser and the current picture as they are, so another one can be tried at once.
void UserProfileUI::OnPicturePath(const std::string& path) {
  if (path.empty() || closing_) return;  // cancelled: the picture stays
  qm::Log::Info("Image path=> " + path);
  std::string error;
  // Passes kPictureSide, 256, as the size limit. A null result means refusal, with the reason in
  // error: the log gets that reason, the player a general message.
  qm::PicturePtr picture = qm::LoadPictureAtMost(path, kPictureSide, "profilepic", error);
  if (!picture) {
    qm::Log::Warn("Profile picture refused: " + error);
    GS::Inst->ShowToastMsg(kRefusedPicture, 2);
    return;
  }
  SetProfilePicture(picture);
}

// The file is written first: a picture that cannot be kept is not shown either.
void UserProfileUI::SetProfilePicture(const qm::PicturePtr& picture) {
  GS& gs = *GS::Inst;
  if (!qm::SavePictureFile(gs.tempProfilePath, *picture)) {
    gs.ShowToastMsg("The picture could not be saved.", 2);
    return;
  }
  // Comes after the save has succeeded, so a failed save leaves the chooser open for another try.
  onUploadProfileCloseScreen();
  profilePic->setPicture(picture);
  // The same picture object is handed to the popup and to GS, and it has to be in GS before
  // RefreshDashboard runs.
  gs.profilePic = picture;
  gs.myProfile.profileUrl = gs.tempProfilePath;
  RefreshDashboard();
}

// Also the end of a successful picture change, so the press sound is heard then too. A call with
// no chooser up stops after the sound.
void UserProfileUI::onUploadProfileCloseScreen() {
  GS::Inst->PlaySFX(kSfxButton);
  if (!chooserShown()) return;
  qm::Node& chooser = UploadProfilePictureOptionUI->node();
  // Fades from the current alpha, not from 1, so closing during the entrance does not make the
  // chooser flash.
  lobby::FadeGroup(*UploadProfilePictureOptionUI, UploadProfilePictureOptionUI->alpha, 0, 0.4f);
  Tween::KillAll(*UploadProfilePopup);
  Tween::KillAll(*UploadProfileCloseBtn);
  // This 0.2 second shrink decides when the chooser goes inactive, and with that when chooserShown
  // turns false.
  Tween::Scale(*UploadProfilePopup, 0.f, 0.2f)
      .Ease(qm::Ease::InBack)
      .OnComplete(chooser, [&chooser] { chooser.SetActive(false); });
  Tween::Scale(*UploadProfileCloseBtn, 0.f, 0.5f).Ease(qm::Ease::OutBack);
}

// The active flag alone is not enough: OpenChooser activates the node while the popup still has
// scale 0, and the chooser counts as shown once the popup has begun to grow.
bool UserProfileUI::chooserShown() const {
  return UploadProfilePictureOptionUI->node().activeSelf() &&
         UploadProfilePopup->localScale().x > 0.f;
}

void UserProfileUI::Close() {
  // Done while the popup is still whole, so a name being typed reaches GS and the dashboard before
  // the fade.
  CommitNameEdit();
  // Set before the fade starts: a second close or a late picture during those 0.6 seconds is then
  // dropped, and the ad and the destruction are not queued twice.
  closing_ = true;
  GS::Inst->PlaySFX(kSfxPopupClose);
  qm::Node& self = node();
  lobby::FadeGroup(*_blurBG, _blurBG->alpha, 0, kProfileFadeSeconds).OnComplete(self, [&self] {
    if (AdsManager::Inst) AdsManager::Inst->showInterstitialAd(false);
    self.Destroy();
  });
}

void UserProfileUI::RefreshDashboard() {
  if (DashboardUI::Inst) DashboardUI::Inst->SetuserDetail();
}

// Reports the texts as displayed, not the profile's numbers. "chooserShown" is here the plain
// active flag, so it can be true a moment before the method of that name agrees. Without a picture
// the name is empty and the size null.
qm::Json UserProfileUI::DescribeState() const {
  return {{"name", "UserProfileUI"},
          {"nametxt", nametxt->text},
          {"chipTxt", chipTxt->text},
          {"GinplayedTxt", GinplayedTxt->text},
          {"GinwinTxt", GinwinTxt->text},
          {"GinwinPerTxt", GinwinPerTxt->text},
          {"hazariPlayed", hazariPlayed->text},
          {"hazariWinTxt", hazariWinTxt->text},
          {"hazariwinPerTxt", hazariwinPerTxt->text},
          {"editBtn", editBtn->text},
          {"nameInput", {{"text", nameInput->text()}, {"shown", nameInput->node().activeSelf()}}},
          {"chooserShown", UploadProfilePictureOptionUI->node().activeSelf()},
          {"profilePic", profilePic->picture ? profilePic->picture->name() : ""},
          {"profilePicSize", profilePic->picture ? qm::Json::array({profilePic->picture->width(),
                                                                    profilePic->picture->height()})
                                                 : qm::Json()},
          {"closing", closing_}};
}

void RegisterProfile() {
  auto& components = qm::ComponentRegistry::Instance();
  components.Register<UserProfileUI>("UserProfileUI");
  components.Register<GalleryPickerUI>("GalleryPickerUI");
  components.Register<IMGLoader>("IMGLoader");
  auto& state = qm::StateRegistry::Instance();
  // Both sections look up their Inst at the time of the query, so they can be registered before a
  // popup exists and give null while none is open.
  state.Register("profile", []() -> qm::Json {
    return UserProfileUI::Inst ? UserProfileUI::Inst->DescribeState() : qm::Json();
  });
  state.Register("gallery", []() -> qm::Json {
    return GalleryPickerUI::Inst ? GalleryPickerUI::Inst->DescribeState() : qm::Json();
  });
}
