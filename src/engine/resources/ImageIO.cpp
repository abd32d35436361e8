#include "engine/resources/ImageIO.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <memory>

namespace qm {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

PicturePtr FromSurface(SDL_Surface* decoded, std::string name) {
  if (!decoded) return nullptr;
  // RGBA8888 keeps each pixel as one native word 0xRRGGBBAA, whatever the byte order.
  Surface rgba(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA8888, 0));
  if (!rgba) return nullptr;
  int w = rgba->w, h = rgba->h;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  SDL_LockSurface(rgba.get());
  for (int y = 0; y < h; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * w],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(w) * 4);
  SDL_UnlockSurface(rgba.get());
  return std::make_shared<Picture>(std::move(name), w, h, std::move(pixels));
}

// An SDL write stream appending to a byte vector.
size_t AppendBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size * count);
  return count;
}

Sint64 VectorSize(SDL_RWops* stream) {
  return static_cast<Sint64>(
      static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1)->size());
}

Sint64 VectorSeek(SDL_RWops* stream, Sint64 offset, int whence) {
  // Only "where am I" is answered: the PNG writer never moves backwards.
  return offset == 0 && whence == RW_SEEK_CUR ? VectorSize(stream) : -1;
}

int CloseStream(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

}  // namespace

PicturePtr DecodeImage(std::span<const uint8_t> bytes, std::string name) {
  if (bytes.empty()) return nullptr;
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  Surface decoded(IMG_Load_RW(in, 1));
  return FromSurface(decoded.get(), std::move(name));
}

PicturePtr DecodeImageFile(const std::filesystem::path& file, std::string name) {
  if (name.empty()) name = file.stem().string();
  Surface decoded(IMG_Load(file.string().c_str()));
  return FromSurface(decoded.get(), std::move(name));
}

std::vector<uint8_t> EncodePng(const Picture& picture) {
  std::vector<uint8_t> out;
  if (!picture.hasPixels() || picture.width() <= 0 || picture.height() <= 0) return out;
  Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(picture.pixels().data()), picture.width(), picture.height(), 32,
      picture.width() * 4, SDL_PIXELFORMAT_RGBA8888));
  if (!surface) return out;
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return out;
  stream->size = VectorSize;
  stream->seek = VectorSeek;
  stream->read = nullptr;
  stream->write = AppendBytes;
  stream->close = CloseStream;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &out;
  if (IMG_SavePNG_RW(surface.get(), stream, 1) != 0) out.clear();
  return out;
}

bool EncodePngFile(const Picture& picture, const std::filesystem::path& file) {
  std::vector<uint8_t> bytes = EncodePng(picture);
  if (bytes.empty()) return false;
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out.write(reinterpret_cast<const char*>(bytes.data()), bytes.size())) return false;
  }
  std::error_code error;
  std::filesystem::rename(temporary, file, error);
  if (error) std::filesystem::remove(temporary, error);
  return !error;
}

}  // namespace qm
