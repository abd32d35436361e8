#pragma once

#include <string>
#include <string_view>

#include "engine/resources/Picture.h"

namespace qm {

// PNG encoding and PNG/JPEG decoding of pictures (0xRRGGBBAA pixel words). Needs no window or
// video subsystem.

// PNG bytes of the picture, or an empty string (with a log line) for a picture without pixels.
std::string EncodePng(const Picture& picture);

// A picture named `name` from PNG or JPEG bytes, or nullptr (with a log line) for anything else.
PicturePtr DecodeImage(std::string_view bytes, const std::string& name);

PicturePtr LoadPictureFile(const std::string& path, const std::string& name);

// Writes the picture as PNG, atomically.
bool SavePictureFile(const std::string& path, const Picture& picture);

}  // namespace qm
