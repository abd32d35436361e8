#include "platform/ImageCodec.h"

#include <span>
#include <vector>

#include "engine/resources/ImageIO.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace qm {

// The engine's codec does the work; this layer reports what went wrong in the platform log.

std::string EncodePng(const Picture& picture) {
  std::string reason;
  std::vector<uint8_t> png = EncodePngBytes(picture, &reason);
  if (png.empty()) {
    Log::Error("Images: cannot encode picture " + picture.name() + ": " + reason);
    return {};
  }
  return std::string(png.begin(), png.end());
}

PicturePtr DecodeImage(std::string_view bytes, const std::string& name) {
  std::string reason;
  std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  PicturePtr picture = DecodeImage(data, name, &reason);
  if (!picture) Log::Error("Images: cannot decode " + name + ": " + reason);
  return picture;
}

PicturePtr LoadPictureFile(const std::string& path, const std::string& name) {
  // The size first: a damaged file of a gigabyte is refused without being read.
  std::string reason;
  PicturePtr picture = DecodeImageFile(path, name, &reason);
  if (!picture) Log::Warn("Images: cannot use " + path + ": " + reason);
  return picture;
}

bool SavePictureFile(const std::string& path, const Picture& picture) {
  std::string png = EncodePng(picture);
  return !png.empty() && WriteFileAtomic(path, png);
}

}  // namespace qm
