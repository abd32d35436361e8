/*
 * Checks the way from the user's pictures folder to a picture of bounded size: finding the folder,
 * listing its files, decoding one and shrinking it. The input files are made on the spot, either
 * encoded from solid pictures or put together byte by byte to be damaged. A failed load returns
 * null and fills in an error text, so the tests check both.
 */
#include "platform/PictureFiles.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/Files.h"
#include "platform/ImageCodec.h"
#include "platform/TempDir.h"

namespace qm {
namespace {

namespace fs = std::filesystem;

// Pixels are 0xRRGGBBAA. The width is widened to size_t before multiplying, so the count cannot
// overflow an int.
PicturePtr Solid(int w, int h, uint32_t rgba) {
  return std::make_shared<Picture>("solid", w, h, std::vector<uint32_t>(size_t(w) * h, rgba));
}

// ASSERT_TRUE needs a function returning void, and on failure it leaves only this helper, not the
// calling test.
void Write(const std::string& path, const std::string& bytes) {
  ASSERT_TRUE(WriteFileAtomic(path, bytes));
}

TEST(PicturesFolder, ReadFromTheUserDirsFile) {
  struct Case {
    const char* text;
    std::optional<std::string> folder;
  };
  // $HOME becomes the given home folder, and a trailing slash or carriage return is dropped. The
  // home folder itself, a relative path or a missing entry gives no folder.
  const Case cases[] = {
      {"# comment\nXDG_PICTURES_DIR=\"$HOME/Pictures\"\n", "/home/zoe/Pictures"},
      {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n  XDG_PICTURES_DIR=\"$HOME/Bilder/\"\r\n",
       "/home/zoe/Bilder"},
      {"XDG_PICTURES_DIR=\"/data/photos\"", "/data/photos"},
      {"XDG_PICTURES_DIR=\"$HOME/\"\n", std::nullopt},  // "unset"
      {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", std::nullopt},
      {"XDG_PICTURES_DIR=\"relative\"\n", std::nullopt},
      {"", std::nullopt}};
  for (const auto& c : cases)
    EXPECT_EQ(PicturesDirFromUserDirs(c.text, "/home/zoe"), c.folder) << c.text;
}

TEST(PicturesFolder, OverrideWins) {
  SetPicturesFolderOverride("/tmp/test-pictures");
  EXPECT_EQ(PicturesFolder(), "/tmp/test-pictures");
  // The override outlasts the test unless it is taken away.
  SetPicturesFolderOverride("");
  EXPECT_NE(PicturesFolder(), "/tmp/test-pictures");
}

TEST(PictureList, PngAndJpegFilesNewestFirst) {
  testing::TempDir dir;
  const std::string png = EncodePng(*Solid(4, 4, 0xFF0000FF));
  const auto now = fs::file_time_type::clock::now();
  // The numbers are seconds relative to now. a.png and b.png share one time, so their names decide
  // the order.
  const std::pair<const char*, int> files[] = {{"old.png", -300},  {"new.JPG", 0},
                                               {"mid.jpeg", -100}, {"notes.txt", 0},
                                               {"b.png", -200},    {"a.png", -200}};
  for (const auto& [name, age] : files) {
    // Every file holds the same PNG bytes, even new.JPG, so the listing goes by the extension, in
    // any letter case.
    Write(dir.File(name), png);
    fs::last_write_time(dir.File(name), now + std::chrono::seconds(age));
  }
  // A folder with a picture's name must not be listed.
  fs::create_directory(dir.File("folder.png"));
  std::vector<std::string> names;
  for (const auto& file : ListPictureFiles(dir.path())) names.push_back(file.name);
  EXPECT_EQ(names, (std::vector<std::string>{"new.JPG", "mid.jpeg", "a.png", "b.png", "old.png"}));
  EXPECT_TRUE(ListPictureFiles(dir.File("missing")).empty());
}

TEST(PictureLoad, AJpegIsRefusedWhenCutInItsDataOrClaimingTooManyPixels) {
  testing::TempDir dir;
  // Frame headers: 16 x 16, then 20000 x 20000; each followed by a scan and its data.
  const std::string small("\xFF\xD8\xFF\xC0\x00\x0B\x08\x00\x10\x00\x10\x01\x01\x11\x00", 15);
  // The explicit lengths are needed because these strings contain zero bytes, where a plain C
  // string would end.
  const std::string giant("\xFF\xD8\xFF\xC0\x00\x0B\x08\x4E\x20\x4E\x20\x01\x01\x11\x00", 15);
  const std::string scan("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);
  const std::string data(64, '\x55'), end("\xFF\xD9", 2);
  // This one lacks the end marker that the giant file has, so only the cut can be its fault.
  Write(dir.File("cut.jpg"), small + scan + data);
  Write(dir.File("giant.jpg"), giant + scan + data + end);
  for (const char* name : {"cut.jpg", "giant.jpg"}) {
    std::string error;
    EXPECT_EQ(LoadPictureAtMost(dir.File(name), 256, "pic", error), nullptr) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
  std::string error;
  // Loaded once more because the loop checks only that there is some message, not which one.
  LoadPictureAtMost(dir.File("cut.jpg"), 256, "pic", error);
  EXPECT_EQ(error, "the file is cut short");
}

TEST(PictureLoad, ShrinksToTheLongerSideAndNeverEnlarges) {
  testing::TempDir dir;
  Write(dir.File("wide.png"), EncodePng(*Solid(600, 300, 0x336699FF)));
  Write(dir.File("small.png"), EncodePng(*Solid(100, 50, 0x336699FF)));
  std::string error;
  PicturePtr wide = LoadPictureAtMost(dir.File("wide.png"), 256, "pic", error);
  ASSERT_TRUE(wide) << error;
  // The longer side goes from 600 to 256, and the other follows: 300 * 256 / 600 = 128.
  EXPECT_EQ(std::make_pair(wide->width(), wide->height()), std::make_pair(256, 128));
  EXPECT_EQ(wide->pixels()[0], 0x336699FFu);
  // The longer side of 100 is already below 256, so the size stays.
  PicturePtr small = LoadPictureAtMost(dir.File("small.png"), 256, "pic", error);
  ASSERT_TRUE(small) << error;
  EXPECT_EQ(std::make_pair(small->width(), small->height()), std::make_pair(100, 50));
}

TEST(PictureLoad, RefusesWhatIsNotAWholeBoundedPicture) {
  testing::TempDir dir;
  const std::string png = EncodePng(*Solid(300, 200, 0xFFFFFFFF));
  Write(dir.File("cut.png"), png.substr(0, png.size() / 2));
  Write(dir.File("text.png"), "just some words");
  // A header that claims 20000 x 20000 pixels is refused before any decoding.
  std::string giant = png;
  // In a PNG, width and height fill bytes 16 to 23, after the signature and the length and type of
  // the first chunk. 0x4E20 is 20000.
  giant.replace(16, 8, std::string("\x00\x00\x4E\x20\x00\x00\x4E\x20", 8));
  Write(dir.File("giant.png"), giant);
  for (const char* name : {"cut.png", "text.png", "giant.png", "missing.png"}) {
    std::string error;
    EXPECT_EQ(LoadPictureAtMost(dir.File(name), 256, "pic", error), nullptr) << name;
    EXPECT_FALSE(error.empty()) << name;
  }
}

TEST(PictureFit, AveragesTheBlocksItShrinks) {
  // Halving 4 x 2 turns each 2 x 2 block into one pixel. The left block has three opaque reds and
  // one transparent pixel: alpha is 255 * 3 / 4 = 191, or 0xBF, while red stays 0xFF because
  // colours are weighted by alpha.
  auto picture = std::make_shared<Picture>(
      "p", 4, 2,
      std::vector<uint32_t>{0xFF0000FF, 0xFF0000FF, 0x0000FFFF, 0x0000FFFF, 0xFF0000FF, 0xFF000000,
                            0x0000FFFF, 0x0000FFFF});
  PicturePtr half = FitWithin(picture, 2, "half");
  ASSERT_EQ(half->width(), 2);
  ASSERT_EQ(half->height(), 1);
  // A transparent pixel adds no colour, only less opacity.
  EXPECT_EQ(half->pixels()[0], 0xFF0000BFu);
  EXPECT_EQ(half->pixels()[1], 0x0000FFFFu);
  // A picture that already fits comes back as the same object, not a copy.
  EXPECT_EQ(FitWithin(picture, 8, "same"), picture);
}

}  // namespace
}  // namespace qm
