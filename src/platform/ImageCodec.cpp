#include "platform/ImageCodec.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <memory>
#include <mutex>

#include "platform/Files.h"
#include "platform/Log.h"

namespace qm {
namespace {

struct SurfaceDeleter {
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

void EnsureImageCodecs() {
  static std::once_flag once;
  std::call_once(once, [] {
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    if ((IMG_Init(wanted) & wanted) != wanted)
      Log::Warn(std::string("Images: codec set-up incomplete: ") + IMG_GetError());
  });
}

// An SDL stream that appends everything written to it to a string.
SDL_RWops* OpenStringWriter(std::string& out) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &out;
  stream->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  stream->seek = [](SDL_RWops* self, Sint64, int whence) -> Sint64 {
    if (whence != RW_SEEK_CUR && whence != RW_SEEK_END) return SDL_SetError("not seekable");
    return static_cast<Sint64>(static_cast<std::string*>(self->hidden.unknown.data1)->size());
  };
  stream->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  stream->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    static_cast<std::string*>(self->hidden.unknown.data1)
        ->append(static_cast<const char*>(data), size * count);
    return count;
  };
  stream->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return stream;
}

bool HasValidPixels(const Picture& picture) {
  return picture.width() > 0 && picture.height() > 0 &&
         picture.pixels().size() ==
             static_cast<size_t>(picture.width()) * static_cast<size_t>(picture.height());
}

// SDL's RGBA8888 is a packed 32-bit word with red in the top byte: the same layout as Picture.
PicturePtr PictureFromSurface(SDL_Surface* decoded, const std::string& name) {
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA8888, 0));
  if (!rgba) return nullptr;
  const int width = rgba->w;
  const int height = rgba->h;
  std::vector<uint32_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  if (SDL_LockSurface(rgba.get()) != 0) return nullptr;
  const auto* rows = static_cast<const unsigned char*>(rgba->pixels);
  for (int y = 0; y < height; ++y) {
    std::memcpy(&pixels[static_cast<size_t>(y) * static_cast<size_t>(width)],
                rows + static_cast<ptrdiff_t>(y) * rgba->pitch,
                static_cast<size_t>(width) * sizeof(uint32_t));
  }
  SDL_UnlockSurface(rgba.get());
  return std::make_shared<Picture>(name, width, height, std::move(pixels));
}

}  // namespace

std::string EncodePng(const Picture& picture) {
  if (!HasValidPixels(picture)) {
    Log::Error("Images: cannot encode picture " + picture.name() + ": it has no pixels");
    return {};
  }
  EnsureImageCodecs();
  // SDL only reads from this surface; the cast does not lead to a write.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(picture.pixels().data()), picture.width(), picture.height(), 32,
      picture.width() * 4, SDL_PIXELFORMAT_RGBA8888));
  std::string png;
  SDL_RWops* writer = surface ? OpenStringWriter(png) : nullptr;
  if (!writer || IMG_SavePNG_RW(surface.get(), writer, /*freedst=*/1) != 0) {
    Log::Error("Images: cannot encode picture " + picture.name() + ": " + SDL_GetError());
    return {};
  }
  return png;
}

PicturePtr DecodeImage(std::string_view bytes, const std::string& name) {
  EnsureImageCodecs();
  if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
    Log::Error("Images: " + name + " has no usable image data");
    return nullptr;
  }
  SDL_RWops* reader = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!reader) {
    Log::Error("Images: cannot read " + name + ": " + SDL_GetError());
    return nullptr;
  }
  const char* type = IMG_isPNG(reader) ? "PNG" : IMG_isJPG(reader) ? "JPG" : nullptr;
  if (!type) {
    SDL_RWclose(reader);
    Log::Error("Images: " + name + " is neither PNG nor JPEG");
    return nullptr;
  }
  SurfacePtr decoded(IMG_LoadTyped_RW(reader, /*freesrc=*/1, type));
  PicturePtr picture = decoded ? PictureFromSurface(decoded.get(), name) : nullptr;
  if (!picture) Log::Error("Images: cannot decode " + name + ": " + IMG_GetError());
  return picture;
}

PicturePtr LoadPictureFile(const std::string& path, const std::string& name) {
  std::optional<std::string> bytes = ReadFile(path);
  if (!bytes) {
    Log::Warn("Images: cannot read file " + path);
    return nullptr;
  }
  return DecodeImage(*bytes, name);
}

bool SavePictureFile(const std::string& path, const Picture& picture) {
  std::string png = EncodePng(picture);
  return !png.empty() && WriteFileAtomic(path, png);
}

}  // namespace qm
