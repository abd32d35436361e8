#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "engine/resources/Picture.h"

namespace qm {

// PNG / JPEG decoding into pictures and PNG encoding of them, through SDL_image. Neither needs
// video to be initialised. Decoders answer null on a fault and encoders empty / false; where
// `error` is given it receives the reason.
PicturePtr DecodeImage(std::span<const uint8_t> bytes, std::string name,
                       std::string* error = nullptr);
PicturePtr DecodeImageFile(const std::filesystem::path& file, std::string name = {},
                           std::string* error = nullptr);

// PNG bytes; empty for a picture without (all of its) pixels.
std::vector<uint8_t> EncodePngBytes(const Picture& picture, std::string* error = nullptr);
// Written to a temporary name then renamed, so a reader never meets half a file; false when any
// byte could not be written (a full disk).
bool EncodePngFile(const Picture& picture, const std::filesystem::path& file,
                   std::string* error = nullptr);

}  // namespace qm
