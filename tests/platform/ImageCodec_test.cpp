/*
 * Checks that pictures survive the trip to PNG and back, that JPEG gives nearly the same colours,
 * and that damaged or outsized input is refused. Pixels are 32-bit words with red in the top byte,
 * then green, blue and alpha, and the tests compare those words. Good input comes from EncodePng
 * or SDL_image; bad input is cut short, in another format, or put together by hand with headers
 * that claim too much. Failure shows as a null picture, an empty string or false.
 */
#include "platform/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/Files.h"
#include "platform/Log.h"
#include "platform/TempDir.h"

namespace qm {
namespace {

using testing::TempDir;

// Every pixel different, with every alpha level present, so channel order and row order errors
// show.
Picture Gradient(int width, int height) {
  std::vector<uint32_t> pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // Dividing by one less than the size makes the last column reach 255, so width and height
      // must both be at least 2. In a width of 37, x = 18 gives 18 * 255 / 36 = 127.
      uint32_t r = static_cast<uint32_t>(x * 255 / (width - 1));
      uint32_t g = static_cast<uint32_t>(y * 255 / (height - 1));
      uint32_t b = static_cast<uint32_t>((x + y) % 256);
      uint32_t a = static_cast<uint32_t>((x * 7 + y * 13) % 256);
      pixels.push_back(r << 24 | g << 16 | b << 8 | a);
    }
  }
  return Picture("gradient", width, height, std::move(pixels));
}

// Shift 24 picks red, 16 green, 8 blue and 0 alpha: 0xD02010FF at shift 16 gives 0x20.
int Channel(uint32_t word, int shift) {
  return static_cast<int>((word >> shift) & 0xff);
}

TEST(ImageCodecTest, PngRoundTripKeepsEveryPixelWithoutVideo) {
  // With SDL's video part not started, a codec that relied on it would fail below.
  ASSERT_EQ(SDL_WasInit(SDL_INIT_VIDEO), 0u);
  Picture original = Gradient(37, 23);  // odd sizes catch row-pitch mistakes
  std::string png = EncodePng(original);
  ASSERT_GT(png.size(), 8u);
  // The PNG signature opens with a non-letter byte, so the letters begin at offset 1.
  EXPECT_EQ(png.substr(1, 3), "PNG");
  PicturePtr decoded = DecodeImage(png, "copy");
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->name(), "copy");
  EXPECT_EQ(decoded->width(), 37);
  EXPECT_EQ(decoded->height(), 23);
  EXPECT_EQ(decoded->pixels(), original.pixels());
}

TEST(ImageCodecTest, KnownPixelWordsKeepTheirChannelMeaning) {
  // Opaque red, translucent green, blue, transparent white.
  Picture quad("quad", 2, 2, {0xFF0000FFu, 0x00FF0080u, 0x0000FFFFu, 0xFFFFFF00u});
  PicturePtr decoded = DecodeImage(EncodePng(quad), "quad");
  ASSERT_NE(decoded, nullptr);
  // The last pixel has alpha 0 and must still come back white; multiplying colour by alpha on the
  // way would turn it into 0.
  EXPECT_EQ(decoded->pixels(), quad.pixels());
}

TEST(ImageCodecTest, JpegDecodesToOpaquePixelsCloseToTheSource) {
  TempDir dir;
  // Left half red, right half blue: large flat areas survive JPEG compression nearly exactly.
  std::vector<uint32_t> pixels;
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 32; ++x) pixels.push_back(x < 16 ? 0xD02010FFu : 0x1030C0FFu);
  Picture source("halves", 32, 32, pixels);
  // The surface uses the vector's memory without copying it, so pixels must not change size until
  // the save is done. The pitch is 32 pixels of 4 bytes.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), 32, 32, 32, 32 * 4,
                                                            SDL_PIXELFORMAT_RGBA8888);
  ASSERT_NE(surface, nullptr);
  const std::string path = dir.File("halves.jpg");
  ASSERT_EQ(IMG_SaveJPG(surface, path.c_str(), 95), 0) << IMG_GetError();
  SDL_FreeSurface(surface);

  PicturePtr decoded = LoadPictureFile(path, "Avatar/halves");
  ASSERT_NE(decoded, nullptr);
  EXPECT_EQ(decoded->name(), "Avatar/halves");
  ASSERT_EQ(decoded->width(), 32);
  ASSERT_EQ(decoded->height(), 32);
  // The samples keep away from the colour edge between columns 15 and 16, where JPEG errors are
  // largest. Index 5 * 32 + 3 is row 5, column 3; the closest ones are in columns 12 and 20.
  for (int index : {0, 5 * 32 + 3, 31 * 32 + 12, 20, 7 * 32 + 28, 31 * 32 + 31}) {
    uint32_t want = pixels[static_cast<size_t>(index)];
    uint32_t got = decoded->pixels()[static_cast<size_t>(index)];
    for (int shift : {24, 16, 8}) {
      EXPECT_NEAR(Channel(got, shift), Channel(want, shift), 12) << "pixel " << index;
    }
    // JPEG stores no alpha, so the decoder has to fill in full opacity.
    EXPECT_EQ(Channel(got, 0), 0xff);
  }
}

TEST(ImageCodecTest, BytesThatAreNotPngOrJpegDecodeToNothing) {
  std::string png = EncodePng(Gradient(8, 8));
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA8888);
  ASSERT_NE(surface, nullptr);
  std::string bmp(1024, '\0');
  SDL_RWops* out = SDL_RWFromMem(bmp.data(), static_cast<int>(bmp.size()));
  ASSERT_EQ(SDL_SaveBMP_RW(surface, out, 0), 0);
  // The buffer was made larger than needed; the write position gives the real BMP size and has to
  // be read before the stream is closed.
  bmp.resize(static_cast<size_t>(SDL_RWtell(out)));
  SDL_RWclose(out);
  SDL_FreeSurface(surface);

  struct Case {
    std::string bytes;
    const char* why;
  };
  // The BMP is a well-formed image, so its refusal comes from the format alone.
  for (const Case& c :
       {Case{"", "empty"}, Case{"hello, not an image", "text"},
        Case{png.substr(0, png.size() / 2), "truncated PNG"}, Case{bmp, "a BMP image"}}) {
    EXPECT_EQ(DecodeImage(c.bytes, "x"), nullptr) << c.why;
  }
}

// Lays out length, type, data and checksum as PNG does, but takes the length from the caller, so
// that it can disagree with the data actually present.
std::string Chunk(const char* type, const std::string& data, uint32_t claimedLength) {
  std::string chunk;
  for (int shift : {24, 16, 8, 0}) chunk += static_cast<char>(claimedLength >> shift & 0xFF);
  return chunk + type + data + std::string(4, '\0');  // the checksum is not reached
}

// PNG numbers put the high byte first: 20000 (0x4E20) becomes 00 00 4E 20.
std::string Be32(uint32_t value) {
  std::string out;
  for (int shift : {24, 16, 8, 0}) out += static_cast<char>(value >> shift & 0xFF);
  return out;
}

std::string PngClaiming(uint32_t width, uint32_t height, uint32_t idatLength) {
  // Two 4-byte sizes and 5 more bytes make the 13 passed as the header's length. The explicit
  // counts here keep zero bytes that would end a plain literal. The data chunk holds 40 bytes
  // whatever idatLength says.
  std::string header = Be32(width) + Be32(height) + std::string("\x08\x06\0\0\0", 5);
  return std::string("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header, 13) +
         Chunk("IDAT", std::string(40, 'x'), idatLength) + Chunk("IEND", "", 0);
}

// Each of these once hung the decoder or took gigabytes: they are refused from their headers.
TEST(ImageCodecTest, PicturesClaimingMoreThanTheyHoldAreRefusedBeforeDecoding) {
  const std::string jpegHuge = std::string("\xFF\xD8\xFF\xC0\x00\x11\x08\xEA\x60\xEA\x60", 11) +
                               std::string(12, '\1') + std::string("\xFF\xDA\x00\x02", 4);
  struct Case {
    std::string bytes;
    const char* why;
  };
  // The size cases give 40, the true data length, so that the dimensions alone are at fault.
  // Cutting at 60 lands inside the data chunk's content, which begins at byte 41.
  for (const Case& c : {Case{PngClaiming(8, 8, 0x3FFFFFFF), "IDAT claiming a gigabyte"},
                        Case{PngClaiming(20000, 20000, 40), "20000 x 20000 pixels"},
                        Case{PngClaiming(0, 8, 40), "no pixels"},
                        Case{PngClaiming(8, 8, 40).substr(0, 60), "no IEND"},
                        Case{jpegHuge, "JPEG of 60000 x 60000"}}) {
    EXPECT_EQ(DecodeImage(c.bytes, "x"), nullptr) << c.why;
    EXPECT_NE(Log::Recent().back().find("cannot decode"), std::string::npos) << c.why;
  }
  // Just 8 + 25 + 52 + 12 = 97 bytes stand behind the claim of a gigabyte.
  EXPECT_LT(PngClaiming(8, 8, 0x3FFFFFFF).size(), 125u);

  TempDir dir;
  const std::string huge = dir.File("profilepic.png");
  { std::ofstream(huge) << EncodePng(Gradient(8, 8)); }
  std::filesystem::resize_file(huge, 1ull << 30);  // sparse: nothing is written
  // The file still begins with a valid PNG, so it is the size of 1 GiB that gets it refused.
  EXPECT_EQ(LoadPictureFile(huge, "profilepic"), nullptr);
  EXPECT_NE(Log::Recent().back().find("larger than a picture may be"), std::string::npos);
}

TEST(ImageCodecTest, PicturesWithoutPixelsCannotBeEncoded) {
  EXPECT_EQ(EncodePng(*Picture::Named("K-9")), "");
  // One pixel word is given where 3 x 3 needs nine.
  EXPECT_EQ(EncodePng(Picture("short", 3, 3, {0xFFu})), "");
}

TEST(ImageCodecTest, SaveThenLoadPictureFile) {
  TempDir dir;
  const std::string path = dir.File("profilepic.png");
  Picture original = Gradient(16, 9);
  ASSERT_TRUE(SavePictureFile(path, original));
  PicturePtr loaded = LoadPictureFile(path, "profile");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->pixels(), original.pixels());
  EXPECT_EQ(LoadPictureFile(dir.File("missing.png"), "none"), nullptr);
  // A picture that cannot be encoded must leave the existing file as it was, which the next load
  // confirms.
  EXPECT_FALSE(SavePictureFile(path, *Picture::Named("empty")));
  EXPECT_NE(LoadPictureFile(path, "still there"), nullptr);
}

}  // namespace
}  // namespace qm
