#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace qm {

// A named RGBA image. Pixels are optional: rules only need the name, views need the pixels.
class Picture {
 public:
  Picture(std::string name, int width, int height, std::vector<uint32_t> rgba = {})
      : name_(std::move(name)), width_(width), height_(height), pixels_(std::move(rgba)) {}

  static std::shared_ptr<Picture> Named(std::string name) {
    return std::make_shared<Picture>(std::move(name), 0, 0);
  }

  // A picture whose size is known and whose pixels are decoded the first time they are needed,
  // so loading a folder of art costs nothing until something draws it.
  using Decoder = std::function<std::vector<uint32_t>()>;
  static std::shared_ptr<Picture> Deferred(std::string name, int width, int height,
                                           Decoder decode) {
    auto picture = std::make_shared<Picture>(std::move(name), width, height);
    picture->decode_ = std::move(decode);
    return picture;
  }

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Row-major, one 0xRRGGBBAA word per pixel; empty for a name-only picture.
  const std::vector<uint32_t>& pixels() const {
    Decode();
    return pixels_;
  }
  bool hasPixels() const { return !pixels().empty(); }
  // False while the pixels of a deferred picture are still in their file.
  bool decoded() const { return !decode_; }

  // Renderer-owned cache slot (a texture handle), so a picture uploads once per renderer.
  mutable void* textureCache = nullptr;
  mutable const void* textureOwner = nullptr;

 private:
  void Decode() const {
    if (!decode_) return;
    Decoder decode = std::move(decode_);
    decode_ = nullptr;
    pixels_ = decode();
    // A file that no longer decodes to its announced size shows nothing rather than garbage.
    if (pixels_.size() != static_cast<size_t>(width_) * static_cast<size_t>(height_))
      pixels_.clear();
  }

  std::string name_;
  int width_;
  int height_;
  mutable std::vector<uint32_t> pixels_;
  mutable Decoder decode_;
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace qm
