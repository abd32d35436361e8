#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace qm {

// Bounds on a picture the app will decode: a file or a claimed size beyond them is refused
// before the decoder sees it, so a damaged or hostile file cannot take the memory or the time.
inline constexpr size_t kMaxImageFileBytes = 32u << 20;
inline constexpr int64_t kMaxImageSide = 8192;
inline constexpr int64_t kMaxImagePixels = 16'000'000;

bool IsJpeg(std::span<const uint8_t> bytes);

// What a JPEG's marker segments say of its picture: the size of its first frame, or why the
// segments cannot be read (one that does not start with a marker or does not fit in the bytes,
// a size beyond the bounds). With `throughScan` the walk goes on to the first start of scan, so
// every segment the decoder reads first is checked; without, it ends at the first frame header,
// so the first bytes of a file will do.
struct JpegHeader {
  int width = 0, height = 0;
  std::optional<std::string> fault;
};
JpegHeader ReadJpegHeader(std::span<const uint8_t> bytes, bool throughScan);

// Walks a PNG's chunks or a JPEG's segments without decoding: each must fit in the bytes there
// are, and the picture's claimed size must be within bounds. Nothing when the bytes may be
// decoded, else the reason.
std::optional<std::string> CheckImageBytes(std::span<const uint8_t> bytes);

}  // namespace qm
