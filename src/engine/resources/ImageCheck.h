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

// Walks a PNG's chunks or a JPEG's segments without decoding: each must fit in the bytes there
// are, and the picture's claimed size must be within bounds. Nothing when the bytes may be
// decoded, else the reason.
std::optional<std::string> CheckImageBytes(std::span<const uint8_t> bytes);

}  // namespace qm
