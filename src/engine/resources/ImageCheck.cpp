/*
 * Checks the outer structure of PNG and JPEG bytes and the size they claim, without decompressing
 * anything. CheckImageBytes picks the walker by the leading bytes, and both walkers pass the
 * claimed size to CheckSize. A fault travels back as text, and an empty optional means that none
 * was found.
 */
#include "engine/resources/ImageCheck.h"

#include <cstring>

namespace qm {
namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

uint32_t BigEndian32(const uint8_t* at) {
  return uint32_t(at[0]) << 24 | uint32_t(at[1]) << 16 | uint32_t(at[2]) << 8 | uint32_t(at[3]);
}

uint32_t BigEndian16(const uint8_t* at) {
  return uint32_t(at[0]) << 8 | uint32_t(at[1]);
}

std::optional<std::string> CheckSize(int64_t width, int64_t height) {
  if (width <= 0 || height <= 0) return "it claims no pixels";
  // The sides are tested first, so the product stays small. 4000 x 4000 is exactly 16,000,000 and
  // passes; 8192 x 8192 passes the side test but fails on pixels.
  if (width > kMaxImageSide || height > kMaxImageSide || width * height > kMaxImagePixels)
    return "it claims " + std::to_string(width) + " x " + std::to_string(height) +
           " pixels, more than a picture may have";
  return std::nullopt;
}

// Chunk by chunk: length, type, data, checksum; IHDR first, IEND last.
std::optional<std::string> CheckPng(std::span<const uint8_t> bytes) {
  size_t at = sizeof kPngSignature;
  bool first = true;
  while (at + 8 <= bytes.size()) {
    const uint32_t length = BigEndian32(&bytes[at]);
    const uint8_t* type = &bytes[at + 4];
    // Written as subtractions because the loop condition already guarantees 8 bytes here, so
    // nothing wraps, whatever length is claimed. The last 4 bytes are the checksum, which must be
    // present but is not verified.
    if (length > bytes.size() - at - 8 || bytes.size() - at - 8 - length < 4)
      return "a chunk claims more bytes than the file holds";
    if (first) {
      if (std::memcmp(type, "IHDR", 4) != 0 || length < 8) return "it does not start with IHDR";
      if (auto fault = CheckSize(BigEndian32(type + 4), BigEndian32(type + 8))) return fault;
      first = false;
    }
    if (std::memcmp(type, "IEND", 4) == 0) return std::nullopt;
    // Length, type and checksum take 12 bytes besides the data: a 13-byte IHDR at 8 puts the next
    // chunk at 33.
    at += 12 + length;
  }
  return first ? "it has no header" : "it ends before its last chunk";
}

}  // namespace

bool IsJpeg(std::span<const uint8_t> bytes) {
  return bytes.size() >= 3 && bytes[0] == 0xFF && bytes[1] == 0xD8 && bytes[2] == 0xFF;
}

JpegHeader ReadJpegHeader(std::span<const uint8_t> bytes, bool throughScan) {
  JpegHeader header;
  auto fail = [&header](std::string fault) {
    header.fault = std::move(fault);
    return header;
  };
  // Skips the two-byte start marker without looking at it; CheckImageBytes has tested it through
  // IsJpeg before calling.
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (bytes[at] != 0xFF) return fail("a segment does not start with a marker");
    const uint8_t marker = bytes[at + 1];
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    // These markers stand alone, with no length field to read.
    if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
      at += 2;
      continue;
    }
    const uint32_t length = BigEndian16(&bytes[at + 2]);
    if (length < 2 || at + 2 + length > bytes.size())
      return fail("a segment claims more bytes than the file holds");
    // The three values left out lie in the same range but do not introduce a frame.
    const bool frameHeader =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frameHeader) {
      // The length counts its own two bytes, so 7 reaches just past the width.
      if (length < 7) return fail("its frame header is cut short");
      const uint32_t height = BigEndian16(&bytes[at + 5]), width = BigEndian16(&bytes[at + 7]);
      if (auto fault = CheckSize(width, height)) return fail(*fault);
      // Later frames are still checked for size but do not replace the first one's.
      if (header.width == 0) {
        header.width = static_cast<int>(width);
        header.height = static_cast<int>(height);
      }
      if (!throughScan) return header;
    }
    if (marker == 0xDA) return header.width > 0 ? header : fail("it has no size");
    at += 2 + length;
  }
  return fail("it ends before its picture data");
}

std::optional<std::string> CheckImageBytes(std::span<const uint8_t> bytes) {
  if (bytes.size() > kMaxImageFileBytes) return "the file is larger than a picture may be";
  if (bytes.size() >= sizeof kPngSignature &&
      std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0)
    return CheckPng(bytes);
  if (IsJpeg(bytes)) return ReadJpegHeader(bytes, true).fault;
  return "neither PNG nor JPEG";
}

}  // namespace qm
