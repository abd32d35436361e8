#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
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
  // so loading a folder of art costs nothing until something draws it. Its pixels may be
  // released again (a texture holds them) and are then decoded anew when next needed.
  using Decoder = std::function<std::vector<uint32_t>()>;
  static std::shared_ptr<Picture> Deferred(std::string name, int width, int height,
                                           Decoder decode) {
    auto picture = std::make_shared<Picture>(std::move(name), width, height);
    picture->decode_ = std::move(decode);
    picture->state_ = State::Unread;
    return picture;
  }

  const std::string& name() const { return name_; }
  int width() const { return width_; }
  int height() const { return height_; }
  // Row-major, one 0xRRGGBBAA word per pixel; empty for a name-only picture.
  const std::vector<uint32_t>& pixels() const {
    if (pixels_.empty() && state_ != State::Broken && decode_) Decode();
    return pixels_;
  }
  // True when the picture has pixels; once they decoded, this holds without decoding again.
  bool hasPixels() const { return state_ == State::Good || !pixels().empty(); }
  // False while the pixels of a deferred picture are in their file (not yet, or no longer, read).
  bool decoded() const { return !decode_ || !pixels_.empty(); }
  // Frees the decoded pixels of a picture that can decode them again; others keep theirs.
  void ReleasePixels() const {
    if (decode_ && state_ == State::Good) std::vector<uint32_t>().swap(pixels_);
  }
  // The pixels, handed over: a picture that can decode them again keeps none (as after
  // ReleasePixels), any other keeps its own and hands over a copy.
  std::vector<uint32_t> TakePixels() const {
    pixels();
    if (decode_ && state_ == State::Good) return std::exchange(pixels_, {});
    return pixels_;
  }

  // Renderer-owned cache slot (a texture handle), so a picture uploads once per renderer.
  mutable void* textureCache = nullptr;
  mutable const void* textureOwner = nullptr;

 private:
  // Unread: a deferred picture not decoded yet; Good: its file decoded to the announced size;
  // Broken: it did not, and is not tried again.
  enum class State { Given, Unread, Good, Broken };

  void Decode() const {
    pixels_ = decode_();
    // A file that no longer decodes to its announced size shows nothing rather than garbage.
    const bool sized = pixels_.size() == static_cast<size_t>(width_) * static_cast<size_t>(height_);
    if (!sized || pixels_.empty()) std::vector<uint32_t>().swap(pixels_);
    state_ = pixels_.empty() ? State::Broken : State::Good;
  }

  std::string name_;
  int width_;
  int height_;
  mutable std::vector<uint32_t> pixels_;
  Decoder decode_;
  mutable State state_ = State::Given;
};

using PicturePtr = std::shared_ptr<Picture>;

}  // namespace qm
