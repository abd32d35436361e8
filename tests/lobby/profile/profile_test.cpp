/*
 * Drives the profile screen and its picture gallery inside the lobby fixture's world. A test opens
 * the profile through the dashboard, sends commands to the click handlers, steps the world so that
 * fades and loads can run, then compares the widgets with State(), the preferences and the stored
 * picture file. Pictures come from a folder below the fixture's own directory, which replaces the
 * user's Pictures folder for the length of the test. The waits between steps matter, because
 * screens open and close over time and Inst changes with them.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/input/KeyInput.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/OpacityGroup.h"
#include "engine/ui/Text.h"
#include "lobby/dashboard/LobbyFixture.h"
#include "lobby/profile/GalleryPickerUI.h"
#include "lobby/profile/IMGLoader.h"
#include "lobby/profile/UserProfileUI.h"
#include "platform/Files.h"
#include "platform/ImageCodec.h"
#include "platform/PictureFiles.h"

namespace lobbytest {
namespace {

namespace fs = std::filesystem;

// Adds the profile's registration and a private Pictures folder to the lobby fixture, so that what
// the gallery lists depends only on what a test puts there.
class ProfileTest : public LobbyTest {
 protected:
  void SetUp() override {
    // The base set-up runs first because the pictures folder is built under its dir_.
    LobbyTest::SetUp();
    RegisterProfile();
    pictures_ = dir_ / "Pictures";
    fs::create_directories(pictures_);
    qm::SetPicturesFolderOverride(pictures_.string());
  }
  void TearDown() override {
    // The override is set through a free function and not held by the fixture, so it has to be
    // replaced here, or this test's path would outlast it.
    qm::SetPicturesFolderOverride("");
    LobbyTest::TearDown();
  }

  // Goes through the dashboard as a player would and steps twice before it reads Inst. The check
  // is an EXPECT because gtest's ASSERT macros cannot be used in a function that returns a value.
  UserProfileUI& OpenProfile() {
    OpenLobby().OnDashboardBtnClick("profile");
    Step();
    Step();
    EXPECT_NE(UserProfileUI::Inst, nullptr);
    return *UserProfileUI::Inst;
  }
  std::string Picture(const std::string& name, int w, int h) {
    const std::string path = (pictures_ / name).string();
    // One flat colour is enough, as the tests tell pictures apart by name and size. The width is
    // widened to size_t before the product, so that the pixel count is not worked out in int.
    auto picture =
        std::make_shared<qm::Picture>(name, w, h, std::vector<uint32_t>(size_t(w) * h, 0x3366CCFF));
    EXPECT_TRUE(qm::SavePictureFile(path, *picture));
    return path;
  }
  // A file that cannot be read gives an empty string, so a before and after comparison also works
  // when no picture has been stored yet.
  static std::string StoredPicture() { return qm::ReadFile(State().tempProfilePath).value_or(""); }

  fs::path pictures_;
};

TEST_F(ProfileTest, ShowsTheStoredStatisticsWithTheirPercentages) {
  struct Case {
    int straightPlay, ginPlay, ginWin, oklahamaWin, hazariPlay, hazariWin;
    const char *ginPlayed, *ginWon, *ginPer, *hazariPer;
  };
  // Played adds straightPlay and ginPlay, won adds ginWin and oklahamaWin, and percentages are cut
  // and not rounded. In the second row 4 + 3 = 7 played and 2 + 1 = 3 won give 42.86, shown as 42,
  // and Hazari's 3 of 8 gives 37.5, shown as 37. The first row covers no games at all, where the
  // share must read 0 %.
  const Case cases[] = {{0, 0, 0, 0, 0, 0, "0", "0", "0 %", "0 %"},
                        {4, 3, 2, 1, 8, 3, "7", "3", "42 %", "37 %"},
                        {1, 0, 0, 1, 2, 2, "1", "1", "100 %", "100 %"}};
  for (const auto& c : cases) {
    PlayerDetail& me = State().myProfile;
    me.straightPlay = c.straightPlay;
    me.ginPlay = c.ginPlay;
    me.ginWin = c.ginWin;
    me.oklahamaWin = c.oklahamaWin;
    me.hazariPlay = c.hazariPlay;
    me.hazariWin = c.hazariWin;
    UserProfileUI& profile = OpenProfile();
    EXPECT_EQ(profile.GinplayedTxt->text, c.ginPlayed);
    EXPECT_EQ(profile.GinwinTxt->text, c.ginWon);
    EXPECT_EQ(profile.GinwinPerTxt->text, c.ginPer);
    EXPECT_EQ(profile.hazariPlayed->text, std::to_string(c.hazariPlay));
    EXPECT_EQ(profile.hazariwinPerTxt->text, c.hazariPer);
    EXPECT_EQ(profile.chipTxt->text, "50,000");
    EXPECT_EQ(profile.nametxt->text, "Guest");
  }
}

TEST_F(ProfileTest, RenamingFiltersTheNameAndStoresIt) {
  UserProfileUI& profile = OpenProfile();
  // One command serves both ways: the first click opens the field with the current name, the
  // second stores what it holds.
  profile.OnProfileBtnClick("nameedit");
  EXPECT_TRUE(profile.nameInput->node().activeSelf());
  EXPECT_EQ(profile.nameInput->text(), "Guest");
  EXPECT_EQ(profile.editBtn->text, "Okay");
  // Letters, digits and spaces stay, while the accented letter, the underscore and the exclamation
  // mark are dropped as the text is set.
  profile.nameInput->SetText("Zoë_01 ok!");
  EXPECT_EQ(profile.nameInput->text(), "Zo01 ok");
  profile.OnProfileBtnClick("nameedit");
  EXPECT_FALSE(profile.nameInput->node().activeSelf());
  EXPECT_EQ(profile.editBtn->text, "Edit");
  // The accepted name has to reach four places: this label, the state, the dashboard behind the
  // screen and the saved preferences.
  EXPECT_EQ(profile.nametxt->text, "Zo01 ok");
  EXPECT_EQ(State().myProfile.UserName, "Zo01 ok");
  EXPECT_EQ(DashboardUI::Inst->userName->text, "Zo01 ok");
  EXPECT_EQ(Prefs().GetString("UserName"), "Zo01 ok");

  // Opening and closing the field without typing keeps the name.
  profile.OnEditButton();
  profile.OnEditButton();
  EXPECT_EQ(State().myProfile.UserName, "Zo01 ok");
}

TEST_F(ProfileTest, AClearedNameIsStoredEmptyAndKeepsTheChips) {
  State().myProfile.userChip = 1234;
  // A field the rename has no business with, set to show that storing an empty name leaves the
  // rest of the record alone.
  State().myProfile.ginPlay = 3;
  UserProfileUI& profile = OpenProfile();
  profile.OnProfileBtnClick("nameedit");
  profile.nameInput->SetText("");
  profile.OnProfileBtnClick("nameedit");
  EXPECT_EQ(State().myProfile.UserName, "");
  EXPECT_EQ(State().myProfile.userChip, 50000);  // OpenLobby set the chips
  EXPECT_EQ(State().myProfile.ginPlay, 3);
  EXPECT_EQ(DashboardUI::Inst->userName->text, "");
}

TEST_F(ProfileTest, AChosenPictureIsShrunkShownAndWritten) {
  UserProfileUI& profile = OpenProfile();
  profile.OnProfileBtnClick("editProfile");
  StepFor(1.f);
  EXPECT_TRUE(profile.chooserShown());
  // The longer side is brought down to 256 and the shape is kept: 800 x 400 becomes 256 x 128.
  profile.OnPicturePath(Picture("wide.png", 800, 400));
  ASSERT_NE(profile.profilePic->picture, nullptr);
  EXPECT_EQ(profile.profilePic->picture->width(), 256);
  EXPECT_EQ(profile.profilePic->picture->height(), 128);
  // These compare pointers: the state, the profile and the dashboard share one picture object.
  EXPECT_EQ(State().profilePic, profile.profilePic->picture);
  EXPECT_EQ(DashboardUI::Inst->profilePic->picture, profile.profilePic->picture);
  EXPECT_EQ(State().myProfile.profileUrl, State().tempProfilePath);
  // Reads the file back to prove that the shrunk picture was written, not the 800 pixel one.
  qm::PicturePtr stored = qm::LoadPictureFile(State().tempProfilePath, "stored");
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(stored->width(), 256);
  StepFor(0.6f);
  EXPECT_FALSE(profile.chooserShown());
}

TEST_F(ProfileTest, ABrokenOrMissingFileChangesNothing) {
  UserProfileUI& profile = OpenProfile();
  const std::string before = StoredPicture();
  const qm::PicturePtr shown = profile.profilePic->picture;
  const std::string broken = (pictures_ / "broken.png").string();
  // The file begins with the PNG signature and then breaks off, so neither its name nor its first
  // bytes give it away; it has to fail in decoding.
  ASSERT_TRUE(qm::WriteFileAtomic(broken, "\x89PNG\r\n\x1a\nnot really"));
  for (const std::string& path : {broken, (pictures_ / "gone.jpg").string()}) {
    profile.OnPicturePath(path);
    EXPECT_EQ(profile.profilePic->picture, shown) << path;
    EXPECT_EQ(State().profilePic, shown);
    EXPECT_EQ(StoredPicture(), before);
  }
  // One toast for the broken file and one for the missing one; the cancelled pick below must not
  // add a third.
  EXPECT_EQ(ToastCount(UserProfileUI::kRefusedPicture), 2);
  profile.OnPicturePath("");  // a cancelled pick
  EXPECT_EQ(ToastCount(UserProfileUI::kRefusedPicture), 2);
}

TEST_F(ProfileTest, TheGalleryListsThePicturesFolderAndHandsBackTheChoice) {
  Picture("older.png", 40, 40);
  // Files written one right after the other may carry the same time, so this one is set back an
  // hour to make the newest-first order certain.
  fs::last_write_time(pictures_ / "older.png",
                      fs::file_time_type::clock::now() - std::chrono::hours(1));
  const std::string newer = Picture("newer.png", 300, 600);
  UserProfileUI& profile = OpenProfile();
  profile.OnProfileBtnClick("editProfile");
  StepFor(1.f);
  profile.OnProfileSelectUIClick("gallery");
  ASSERT_NE(GalleryPickerUI::Inst, nullptr);
  GalleryPickerUI& gallery = *GalleryPickerUI::Inst;
  EXPECT_EQ(gallery.Title->text, "Select profile picture");
  EXPECT_EQ(gallery.DescribeState()["pictures"], (qm::Json{"newer.png", "older.png"}));
  // The names are listed at once, but the thumbnails are loaded while the world steps.
  StepFor(0.1f);
  EXPECT_EQ(gallery.DescribeState()["loaded"], 2);
  qm::Node* thumb = gallery.node().FindDeep("newer.png");
  ASSERT_NE(thumb, nullptr);
  thumb->GetComponent<qm::Button>()->Click();
  // A tall picture is limited by its height: 300 x 600 becomes 128 x 256.
  EXPECT_EQ(profile.profilePic->picture->height(), 256);
  EXPECT_EQ(profile.profilePic->picture->width(), 128);
  StepFor(0.5f);
  EXPECT_EQ(GalleryPickerUI::Inst, nullptr);
}

// A window rests while its World is quiet; a spinner that turned unseen would freeze there.
TEST_F(ProfileTest, AThumbnailsSpinnerKeepsTheWindowAwakeUntilItsPictureIsIn) {
  // The thumbnail is made straight from its template, without a gallery to load a file into it, so
  // the spinner runs until the test stops it.
  qm::Node& thumb = qm::Instantiate("GalleryThumb", world().sceneRoot());
  auto& loader = *thumb.GetComponent<IMGLoader>();
  const qm::Node& spinner = loader.preloader->node();
  StepFor(0.5f);
  ASSERT_TRUE(loader.spinning());
  for (int frame = 0; frame < 3; ++frame) {
    // Zero quiet seconds means that the next frame is wanted now; the huge value further down
    // means that nothing is waiting to run.
    EXPECT_EQ(world().QuietSeconds(), 0) << frame;
    const float before = spinner.localRotation();
    Step();
    EXPECT_NE(spinner.localRotation(), before) << frame;
  }
  loader.SetLoaded(nullptr);  // a picture that failed to load stops the spinner too
  Step();
  EXPECT_FALSE(loader.spinning());
  EXPECT_GT(world().QuietSeconds(), 1e9);
  const float stopped = spinner.localRotation();
  Step();
  EXPECT_EQ(spinner.localRotation(), stopped);
  loader.ShowPreLoader(true);
  EXPECT_EQ(world().QuietSeconds(), 0);
}

TEST_F(ProfileTest, TheGallerySaysSoWhenThereIsNothingToShow) {
  UserProfileUI& profile = OpenProfile();
  profile.OnProfileSelectUIClick("gallery");
  EXPECT_EQ(GalleryPickerUI::Inst->Message->text,
            "There are no PNG or JPEG pictures in " + pictures_.string() + ".");
  // The first gallery has to be gone before the folder changes, so that the second click opens a
  // new one, which finds the folder missing and not merely empty.
  GalleryPickerUI::Inst->Close();
  StepFor(0.5f);
  qm::SetPicturesFolderOverride((pictures_ / "nowhere").string());
  profile.OnProfileSelectUIClick("gallery");
  EXPECT_EQ(GalleryPickerUI::Inst->Message->text,
            "There is no Pictures folder at " + (pictures_ / "nowhere").string() + ".");
}

TEST_F(ProfileTest, TheBackKeyClosesTheGalleryThenTheChooserThenTheProfile) {
  Picture("one.png", 20, 20);
  UserProfileUI& profile = OpenProfile();
  profile.OnProfileBtnClick("editProfile");
  StepFor(1.f);
  profile.OnProfileSelectUIClick("gallery");
  Step();
  const qm::PicturePtr shown = profile.profilePic->picture;
  // FeedKey returns the node that took the key. The gallery comes first; the chooser is part of
  // the profile, so the next two presses both return the profile's node.
  EXPECT_EQ(qm::FeedKey(qm::keys::kEscape), &GalleryPickerUI::Inst->node());
  StepFor(0.5f);
  EXPECT_EQ(GalleryPickerUI::Inst, nullptr);
  EXPECT_EQ(profile.profilePic->picture, shown);  // closing the gallery picks nothing
  EXPECT_TRUE(profile.chooserShown());
  EXPECT_EQ(qm::FeedKey(qm::keys::kEscape), &profile.node());
  StepFor(0.6f);
  EXPECT_FALSE(profile.UploadProfilePictureOptionUI->node().activeSelf());
  EXPECT_EQ(qm::FeedKey(qm::keys::kEscape), &profile.node());
  StepFor(0.7f);
  EXPECT_EQ(UserProfileUI::Inst, nullptr);
}

TEST_F(ProfileTest, ADroppedFileIsTakenWhileTheChooserIsOpen) {
  const std::string path = Picture("dropped.png", 64, 32);
  UserProfileUI& profile = OpenProfile();
  EXPECT_EQ(qm::FeedFileDrop(path), nullptr);  // nothing asked for a picture
  profile.OnProfileBtnClick("editProfile");
  StepFor(1.f);
  // FeedFileDrop returns the taker as well: null while the chooser is closed, the profile once it
  // is open.
  EXPECT_EQ(qm::FeedFileDrop(path), &profile.node());
  // At 64 x 32 the picture is already under the 256 limit and is not enlarged.
  EXPECT_EQ(profile.profilePic->picture->width(), 64);
}

TEST_F(ProfileTest, TheCameraIsOfferedDisabledWithoutCapture) {
  UserProfileUI& profile = OpenProfile();
  auto* camera = profile.node().FindDeep("cameraBtn")->GetComponent<qm::Button>();
  // Both expectations follow HasCameraCapture(), so the test holds on platforms with and without a
  // camera.
  EXPECT_EQ(camera->interactable(), qm::HasCameraCapture());
  EXPECT_EQ(profile.node().FindDeep("cameraNote")->activeSelf(), !qm::HasCameraCapture());
}

}  // namespace
}  // namespace lobbytest
