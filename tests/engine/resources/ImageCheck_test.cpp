/*
 * Puts JPEG headers together from short byte strings and checks what ReadJpegHeader makes of them:
 * a size when the segments lead to a frame, or a fault text naming what is wrong. The last check
 * sends a file without a scan through CheckImageBytes.
 */
#include "engine/resources/ImageCheck.h"

#include <gtest/gtest.h>

#include <string>

namespace qm {
namespace {

// The span only borrows the string's bytes, so the string has to live until the reader returns.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

// Lengths are spelled out because some of these strings contain zero bytes, where a plain literal
// would end.
const std::string kStart("\xFF\xD8", 2);
const std::string kComment("\xFF\xFE\x00\x05hi!", 7);
const std::string kFrame48x16("\xFF\xC0\x00\x0B\x08\x00\x10\x00\x30\x01\x01\x11\x00", 13);
const std::string kScan("\xFF\xDA\x00\x08\x01\x01\x00\x00\x3F\x00", 10);

TEST(JpegHeader, WalksTheSegmentsToTheFrameOrTheScan) {
  struct Case {
    const char* what;
    std::string bytes;
    // False lets reading stop at the frame; true also demands the scan, so the same bytes can pass
    // one way and fail the other.
    bool throughScan;
    int width, height;
    const char* fault;  // null: none
  };
  const Case cases[] = {
      {"whole header", kStart + kComment + kFrame48x16 + kScan, true, 48, 16, nullptr},
      {"fill bytes and a restart marker",
       kStart + std::string("\xFF\xFF", 2) + kComment + std::string("\xFF\xD0", 2) + kFrame48x16 +
           kScan,
       true, 48, 16, nullptr},
      {"the first bytes up to the frame", kStart + kComment + kFrame48x16, false, 48, 16, nullptr},
      {"those bytes are not enough for the scan", kStart + kComment + kFrame48x16, true, 48, 16,
       "it ends before its picture data"},
      {"a scan before any frame", kStart + kComment + kScan, true, 0, 0, "it has no size"},
      {"a segment longer than the file", kStart + std::string("\xFF\xFE\x40\x00", 4) + kFrame48x16,
       false, 0, 0, "a segment claims more bytes than the file holds"},
      {"no marker where a segment starts", kStart + "xy" + kFrame48x16, false, 0, 0,
       "a segment does not start with a marker"},
      {"a frame header too short", kStart + std::string("\xFF\xC0\x00\x05\x08\x00\x10", 7), false,
       0, 0, "its frame header is cut short"},
      {"a frame beyond the bounds",
       kStart + std::string("\xFF\xC2\x00\x0B\x08\x4E\x20\x4E\x20\x01\x01\x11\x00", 13), false, 0,
       0, "it claims 20000 x 20000 pixels, more than a picture may have"},
  };
  for (const Case& c : cases) {
    const JpegHeader header = ReadJpegHeader(Bytes(c.bytes), c.throughScan);
    if (!c.fault) {
      // The fault is dereferenced only when the expectation fails, and then there is one.
      EXPECT_FALSE(header.fault) << c.what << ": " << *header.fault;
      EXPECT_EQ(header.width, c.width) << c.what;
      EXPECT_EQ(header.height, c.height) << c.what;
    } else {
      // A missing fault turns into "none" and fails readably. The size is not compared for these
      // rows.
      EXPECT_EQ(header.fault.value_or("none"), c.fault) << c.what;
    }
  }
  EXPECT_EQ(CheckImageBytes(Bytes(kStart + kComment + kFrame48x16)),
            "it ends before its picture data");
}

}  // namespace
}  // namespace qm
