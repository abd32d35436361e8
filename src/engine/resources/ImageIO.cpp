/*
 * Turns PNG or JPEG bytes into a Picture and a Picture back into PNG, through SDL surfaces and
 * streams. Decoding runs the byte checks first, then SDL_image, then a conversion to one fixed
 * pixel format. Encoding wraps the picture's own pixels in a surface and collects the output in a
 * vector, which the file version then writes out. Failures come back as a null picture, an empty
 * vector or false, with the reason in `error` when the caller passed one.
 */
#include "engine/resources/ImageIO.h"

#include <SDL.h>
#include <SDL_image.h>

#include <climits>
#include <cstring>
#include <fstream>
#include <memory>

#include "engine/resources/ImageCheck.h"

namespace qm {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;

PicturePtr Fail(std::string* error, std::string reason) {
  if (error) *error = std::move(reason);
  return nullptr;
}

// RGBA8888 keeps each pixel as one native word 0xRRGGBBAA, whatever the byte order.
PicturePtr FromSurface(SDL_Surface* decoded, std::string name, std::string* error) {
  Surface rgba(SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA8888, 0));
  if (!rgba || SDL_LockSurface(rgba.get()) != 0) return Fail(error, SDL_GetError());
  int w = rgba->w, h = rgba->h;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
  // Copied row by row because a surface's pitch may be wider than w * 4 bytes.
  for (int y = 0; y < h; ++y)
    std::memcpy(&pixels[static_cast<size_t>(y) * w],
                static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                static_cast<size_t>(w) * 4);
  SDL_UnlockSurface(rgba.get());
  return std::make_shared<Picture>(std::move(name), w, h, std::move(pixels));
}

// Only PNG and JPEG are taken: the two kinds the app ships and the camera and gallery hand over.
PicturePtr DecodeStream(SDL_RWops* in, std::string name, std::string* error) {
  if (!in) return Fail(error, SDL_GetError());
  // Both probes put the stream back where it was, so the loader still starts at the first byte.
  const char* type = IMG_isPNG(in) ? "PNG" : IMG_isJPG(in) ? "JPG" : nullptr;
  if (!type) {
    SDL_RWclose(in);
    return Fail(error, "neither PNG nor JPEG");
  }
  // With freesrc set the stream is closed on failure as well, so it must not be closed again
  // below.
  Surface decoded(IMG_LoadTyped_RW(in, /*freesrc=*/1, type));
  if (!decoded) return Fail(error, IMG_GetError());
  return FromSurface(decoded.get(), std::move(name), error);
}

// An SDL write stream appending to a byte vector.
size_t AppendBytes(SDL_RWops* stream, const void* data, size_t size, size_t count) {
  auto* out = static_cast<std::vector<uint8_t>*>(stream->hidden.unknown.data1);
  const auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size * count);
  // SDL expects the number of objects written, not of bytes.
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

// Frees the stream alone; the vector belongs to whoever opened the writer.
int CloseStream(SDL_RWops* stream) {
  SDL_FreeRW(stream);
  return 0;
}

SDL_RWops* OpenVectorWriter(std::vector<uint8_t>& out) {
  SDL_RWops* stream = SDL_AllocRW();
  if (!stream) return nullptr;
  stream->size = VectorSize;
  stream->seek = VectorSeek;
  stream->read = nullptr;
  stream->write = AppendBytes;
  stream->close = CloseStream;
  stream->type = SDL_RWOPS_UNKNOWN;
  stream->hidden.unknown.data1 = &out;
  return stream;
}

// The encoder reads width x height words straight from the picture's storage, so a shorter vector
// would be read past its end.
bool HasAllPixels(const Picture& picture) {
  return picture.width() > 0 && picture.height() > 0 &&
         picture.pixels().size() ==
             static_cast<size_t>(picture.width()) * static_cast<size_t>(picture.height());
}

}  // namespace

PicturePtr DecodeImage(std::span<const uint8_t> bytes, std::string name, std::string* error) {
  if (bytes.empty()) return Fail(error, "no usable image data");
  if (auto fault = CheckImageBytes(bytes)) return Fail(error, *fault);
  // The size fits an int because CheckImageBytes has already refused more than 32 MiB. The stream
  // reads the caller's bytes in place, and it is closed before this function returns.
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return DecodeStream(in, std::move(name), error);
}

PicturePtr DecodeImageFile(const std::filesystem::path& file, std::string name,
                           std::string* error) {
  if (name.empty()) name = file.stem().string();
  std::error_code sizeError;
  const auto size = std::filesystem::file_size(file, sizeError);
  if (sizeError) return Fail(error, "cannot be read: " + sizeError.message());
  // Tested before the allocation, so an oversized file never costs its size in memory. An empty
  // file passes here and is refused by DecodeImage.
  if (size > kMaxImageFileBytes) return Fail(error, "the file is larger than a picture may be");
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  std::ifstream in(file, std::ios::binary);
  // A file that has shrunk since its size was taken gives a short read, which also fails here.
  if (!in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size())))
    return Fail(error, "cannot be read");
  return DecodeImage(bytes, std::move(name), error);
}

std::vector<uint8_t> EncodePngBytes(const Picture& picture, std::string* error) {
  std::vector<uint8_t> out;
  if (!HasAllPixels(picture)) {
    Fail(error, "it has no pixels");
    return out;
  }
  // SDL only reads from this surface; the cast does not lead to a write.
  Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(picture.pixels().data()), picture.width(), picture.height(), 32,
      picture.width() * 4, SDL_PIXELFORMAT_RGBA8888));
  SDL_RWops* stream = surface ? OpenVectorWriter(out) : nullptr;
  // The stream is closed whether or not saving succeeds, so neither path closes it.
  if (!stream || IMG_SavePNG_RW(surface.get(), stream, /*freedst=*/1) != 0) {
    Fail(error, SDL_GetError());
    // Part of a PNG may already be in the vector; EncodePngFile takes an empty result as the sign
    // of failure.
    out.clear();
  }
  return out;
}

bool EncodePngFile(const Picture& picture, const std::filesystem::path& file, std::string* error) {
  std::vector<uint8_t> bytes = EncodePngBytes(picture, error);
  if (bytes.empty()) return false;
  // The bytes go to a neighbour of the target that is renamed over it at the end, so a failed
  // write leaves an existing file as it was. For "a.png" the neighbour is "a.png.tmp".
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  std::error_code ignored;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      Fail(error, "cannot create " + temporary.string());
      return false;
    }
    // A full disk shows only when the buffered bytes go out, so the flush is checked too.
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (!out) {
      // Closed before removal, since some platforms will not delete an open file. On success the
      // end of this block closes it ahead of the rename.
      out.close();
      std::filesystem::remove(temporary, ignored);
      Fail(error, "cannot write " + file.string() + " (is the disk full?)");
      return false;
    }
  }
  std::error_code renameError;
  std::filesystem::rename(temporary, file, renameError);
  if (renameError) {
    std::filesystem::remove(temporary, ignored);
    Fail(error, "cannot write " + file.string() + ": " + renameError.message());
  }
  return !renameError;
}

}  // namespace qm
