/*
 * Exercises the path from files on disk to pictures and text. The codec tests encode a small
 * picture and decode it back; the fixture tests write files under two temporary roots and load
 * them by extensionless names. The roots and the cache are reached through static calls, so the
 * fixture points them at its own folders, empties the cache and puts everything back afterwards.
 * The last test needs no files: it counts how often a deferred picture calls its reader.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/resources/Assets.h"
#include "engine/resources/ImageIO.h"
#include "engine/resources/Resources.h"

namespace qm {
namespace {

using ::testing::ElementsAre;
namespace fs = std::filesystem;

// Four distinct pixels, each channel telling apart byte orders.
Picture Sample(const std::string& name) {
  return Picture(name, 2, 2, {0x11223344, 0xFF000080, 0x00FF00FF, 0x0000FF00});
}

class ResourcesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the fixture's address keep test processes that run side by side out of
    // each other's folders.
    base = fs::path(::testing::TempDir()) / ("qm_resources_" + std::to_string(::getpid()) + "_" +
                                             std::to_string(reinterpret_cast<uintptr_t>(this)));
    fs::create_directories(base / "art" / "Cards");
    fs::create_directories(base / "assets" / "Cards");
    savedRoot = Assets::Root();
    savedArt = Assets::ArtRoot();
    Assets::SetRoot(base / "assets");
    Assets::SetArtRoot(base / "art");
    // A picture cached under the same name by an earlier test would otherwise be returned in place
    // of this test's file.
    Resources::ClearCache();
  }
  void TearDown() override {
    Assets::SetRoot(savedRoot);
    Assets::SetArtRoot(savedArt);
    Resources::ClearCache();
    fs::remove_all(base);
  }
  // A failed ASSERT here only leaves this helper; the calling test is marked failed but runs on.
  void WritePng(const fs::path& file) { ASSERT_TRUE(EncodePngFile(Sample("x"), file)); }

  fs::path base, savedRoot, savedArt;
};

TEST_F(ResourcesTest, PngRoundTripKeepsEveryPixelWord) {
  Picture original = Sample("K-9");
  std::vector<uint8_t> bytes = EncodePngBytes(original);
  ASSERT_FALSE(bytes.empty());
  EXPECT_EQ(bytes[1], 'P');  // the PNG signature
  PicturePtr decoded = DecodeImage(bytes, "K-9");
  ASSERT_TRUE(decoded);
  EXPECT_EQ(decoded->name(), "K-9");
  EXPECT_EQ(decoded->width(), 2);
  EXPECT_EQ(decoded->height(), 2);
  // The last sample pixel has zero alpha and a non-zero green, so this also shows that colour
  // under full transparency survives the round trip.
  EXPECT_EQ(decoded->pixels(), original.pixels());
}

TEST_F(ResourcesTest, CodecRefusesWhatItCannotHandle) {
  EXPECT_TRUE(EncodePngBytes(*Picture::Named("empty")).empty());
  EXPECT_TRUE(
      EncodePngBytes(Picture("short", 3, 3, {0xFFu})).empty());  // fewer pixels than its size
  std::vector<uint8_t> junk = {1, 2, 3, 4, 5};
  EXPECT_EQ(DecodeImage(junk, "junk"), nullptr);
  EXPECT_EQ(DecodeImageFile(base / "none.png"), nullptr);
  EXPECT_FALSE(EncodePngFile(Sample("x"), base / "no" / "such" / "folder.png"));
}

TEST_F(ResourcesTest, PictureByPathIsDecodedOnceAndNamedAfterItsFile) {
  WritePng(base / "art" / "Cards" / "K-9.png");
  PicturePtr first = Resources::LoadPicture("Cards/K-9");
  ASSERT_TRUE(first);
  EXPECT_EQ(first->name(), "K-9");
  EXPECT_EQ(first->pixels(), Sample("x").pixels());
  // Compares pointers: the second load must return the same object, not an equal copy.
  EXPECT_EQ(Resources::LoadPicture("Cards/K-9"), first);
  EXPECT_EQ(Resources::LoadPicture("Cards/L-1"), nullptr);
}

TEST_F(ResourcesTest, AJpegPictureKnowsItsSizeBeforeItIsDecoded) {
  fs::create_directories(base / "art" / "UI");
  std::vector<uint32_t> pixels(64 * 32, 0x336699FF);
  // The surface borrows the vector's memory, so the vector must live until the surface is freed. A
  // row is 64 * 4 = 256 bytes, and the format puts red in the top byte, as the picture words do.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 64, 32, 32, 64 * 4,
                                                            SDL_PIXELFORMAT_RGBA8888);
  ASSERT_TRUE(surface);
  ASSERT_EQ(IMG_SaveJPG(surface, (base / "art" / "UI" / "felt.jpg").c_str(), 90), 0);
  SDL_FreeSurface(surface);
  PicturePtr felt = Resources::LoadPicture("UI/felt");
  ASSERT_TRUE(felt);
  EXPECT_EQ(felt->width(), 64);
  EXPECT_EQ(felt->height(), 32);
  EXPECT_FALSE(felt->decoded());
  // Asking for the pixels is what triggers the decoding; the checks above needed only the size.
  ASSERT_EQ(felt->pixels().size(), 64u * 32u);
  EXPECT_TRUE(felt->decoded());
  const uint32_t pixel = felt->pixels()[32 * 16 + 40];
  // JPEG is lossy, so channels are compared within 4 steps. The picture is one flat colour, so the
  // choice of pixel does not matter.
  EXPECT_NEAR(int(pixel >> 24), 0x33, 4);
  EXPECT_NEAR(int(pixel >> 8 & 0xFF), 0x99, 4);
  std::vector<std::string> names;
  for (const PicturePtr& p : Resources::LoadAll("UI")) names.push_back(p->name());
  EXPECT_THAT(names, ElementsAre("felt"));
}

TEST_F(ResourcesTest, FolderLoadMergesBothRootsSortedByName) {
  WritePng(base / "art" / "Cards" / "L-2.png");
  WritePng(base / "art" / "Cards" / "C-10.png");
  WritePng(base / "assets" / "Cards" / "F-5.png");
  WritePng(base / "assets" / "Cards" / "L-2.png");  // the art root's copy wins
  // The stream is a temporary, so the file is flushed and closed by the end of this statement,
  // before the folder is read.
  std::ofstream(base / "art" / "Cards" / "notes.txt") << "not a picture";
  std::vector<std::string> names;
  for (const PicturePtr& p : Resources::LoadAll("Cards/")) names.push_back(p->name());
  // Three names from four PNG files: L-2 lies under both roots but is listed once, and the text
  // file is left out.
  EXPECT_THAT(names, ElementsAre("C-10", "F-5", "L-2"));
  EXPECT_TRUE(Resources::LoadAll("Nothing/").empty());
}

TEST_F(ResourcesTest, TextAssetIsFoundWithOrWithoutItsExtension) {
  std::ofstream(base / "assets" / "roster.json") << R"([{"name":"Ada"}])";
  std::ofstream(base / "assets" / "notes.txt") << "hello";
  EXPECT_EQ(Resources::LoadText("roster"), R"([{"name":"Ada"}])");
  EXPECT_EQ(Resources::LoadText("roster.json"), R"([{"name":"Ada"}])");
  EXPECT_EQ(Resources::LoadText("notes"), "hello");
  EXPECT_EQ(Resources::LoadText("absent"), std::nullopt);
}

// A picture from a file gives its pixels up (a texture holds them) and decodes them again when
// next asked; a picture given its pixels keeps them; a file of the wrong size is not read again.
TEST(PictureTest, PixelsGivenUpDecodeAgainFromTheirFile) {
  const std::vector<uint32_t> words = Sample("x").pixels();
  int reads = 0;
  auto file = Picture::Deferred("x", 2, 2, [&] {
    ++reads;
    return words;
  });
  EXPECT_FALSE(file->decoded());
  EXPECT_TRUE(file->hasPixels());
  EXPECT_TRUE(file->decoded());
  file->ReleasePixels();
  EXPECT_FALSE(file->decoded());
  EXPECT_TRUE(file->hasPixels()) << "known good, without reading again";
  EXPECT_EQ(reads, 1);
  EXPECT_EQ(file->pixels(), words);
  EXPECT_EQ(file->TakePixels(), words);
  EXPECT_FALSE(file->decoded());
  EXPECT_EQ(file->pixels(), words);
  // The first hasPixels() reads once, pixels() after the release reads again, and pixels() after
  // TakePixels() makes three. TakePixels() itself found the words already decoded.
  EXPECT_EQ(reads, 3);

  Picture given = Sample("y");
  given.ReleasePixels();
  // With no reader to fall back on, releasing does nothing and taking must leave the words in
  // place, as the next check shows.
  EXPECT_EQ(given.TakePixels(), words);
  EXPECT_EQ(given.pixels(), words) << "nothing to decode them from: kept";

  int wrongReads = 0;
  auto wrong = Picture::Deferred("z", 3, 3, [&] {
    ++wrongReads;
    return words;
  });
  EXPECT_FALSE(wrong->hasPixels());
  EXPECT_TRUE(wrong->pixels().empty());
  // The reader returns 4 words where 3 x 3 needs 9. That failure is remembered, so the second
  // question does not call the reader again.
  EXPECT_EQ(wrongReads, 1);
}

}  // namespace
}  // namespace qm
