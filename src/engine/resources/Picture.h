#pragma once

#include <cstdint>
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

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Row-major, one 0xRRGGBBAA word per pixel; empty for a name-only picture.
  const std::vector<uint32_t>& pixels() const { return pixels_; }
  bool hasPixels() const { return !pixels_.empty(); }

  // Renderer-owned cache slot (a texture handle), so a picture uploads once per renderer.
  mutable void* textureCache = nullptr;
  mutable const void* textureOwner = nullptr;

 private:
  std::string name_;
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace qm
