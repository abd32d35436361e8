#include "ArtWriter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>

#include "engine/core/Random.h"

namespace qm::art {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

uint8_t Quantize(float value, float dither) {
  return static_cast<uint8_t>(std::clamp(std::floor(value * 255.0f + dither), 0.0f, 255.0f));
}

void PutLittleEndian(std::ofstream& out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.put(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::vector<uint8_t> ToRgba8(const Canvas& canvas, bool dither) {
  std::vector<uint8_t> bytes;
  bytes.reserve(static_cast<size_t>(canvas.Width() * canvas.Height() * 4));
  for (int y = 0; y < canvas.Height(); ++y) {
    for (int x = 0; x < canvas.Width(); ++x) {
      Premul p = canvas.At(x, y);
      float a = Clamp01(p.a);
      float unpremultiply = a > 0 ? 1.0f / a : 0.0f;
      float offset = dither ? static_cast<float>(Random::Value()) : 0.5f;
      bytes.push_back(Quantize(p.r * unpremultiply, offset));
      bytes.push_back(Quantize(p.g * unpremultiply, offset));
      bytes.push_back(Quantize(p.b * unpremultiply, offset));
      bytes.push_back(Quantize(a, 0.5f));
    }
  }
  return bytes;
}

void SavePng(const std::filesystem::path& path, const Canvas& canvas) {
  SavePng(path, canvas.Width(), canvas.Height(), ToRgba8(canvas, false));
}

void SavePng(const std::filesystem::path& path, int width, int height, std::vector<uint8_t> rgba) {
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32),
                     SDL_FreeSurface);
  if (!surface) throw std::runtime_error(std::string("cannot make surface: ") + SDL_GetError());
  if (IMG_SavePNG(surface.get(), path.c_str()) != 0) {
    throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
  }
}

void SaveJpeg(const std::filesystem::path& path, int width, int height, std::vector<uint8_t> rgba) {
  constexpr int kQuality = 90;
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32),
                     SDL_FreeSurface);
  if (!surface) throw std::runtime_error(std::string("cannot make surface: ") + SDL_GetError());
  if (IMG_SaveJPG(surface.get(), path.c_str(), kQuality) != 0) {
    throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
  }
}

Canvas LoadPng(const std::filesystem::path& path) {
  SurfacePtr loaded(IMG_Load(path.c_str()), SDL_FreeSurface);
  if (!loaded) throw std::runtime_error("cannot read " + path.string() + ": " + IMG_GetError());
  SurfacePtr rgba(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0),
                  SDL_FreeSurface);
  if (!rgba) throw std::runtime_error("cannot convert " + path.string() + ": " + SDL_GetError());
  Canvas canvas(rgba->w, rgba->h);
  for (int y = 0; y < rgba->h; ++y) {
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch;
    for (int x = 0; x < rgba->w; ++x) {
      const uint8_t* px = row + x * 4;
      canvas.At(x, y) = ToPremul({px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f});
    }
  }
  return canvas;
}

ArtWriter::ArtWriter(std::filesystem::path root)
    : root_(std::move(root)), maxEncoders_(std::max(2u, std::thread::hardware_concurrency())) {
  // Loads the PNG back end once, before any worker thread uses it.
  constexpr int kKinds = IMG_INIT_PNG | IMG_INIT_JPG;
  if ((IMG_Init(kKinds) & kKinds) != kKinds) {
    throw std::runtime_error(std::string("cannot start PNG and JPEG support: ") + IMG_GetError());
  }
  std::filesystem::create_directories(root_);
}

ArtWriter::~ArtWriter() {
  for (auto& pending : encoding_) pending.wait();
  IMG_Quit();
}

void ArtWriter::WaitForOldest() {
  std::future<void> oldest = std::move(encoding_.front());
  encoding_.pop_front();
  oldest.get();  // rethrows a failed write
}

void ArtWriter::ClearFolder(const std::string& folder) {
  std::filesystem::remove_all(root_ / folder);
}

std::filesystem::path ArtWriter::Prepare(const std::string& relativePath) {
  auto path = root_ / relativePath;
  std::filesystem::create_directories(path.parent_path());
  written_.push_back(relativePath);
  return path;
}

// PNGs round each channel: noise would cost them most of their compression. The big JPEG
// backgrounds are dithered against banding in their gradients; their coding absorbs the noise.
void ArtWriter::Png(const std::string& relativePath, const Canvas& canvas) {
  Encode(relativePath, canvas, &SavePng, false);
}

void ArtWriter::Jpeg(const std::string& relativePath, const Canvas& canvas) {
  Encode(relativePath, canvas, &SaveJpeg, true);
}

void ArtWriter::Encode(const std::string& relativePath, const Canvas& canvas, Encoder encode,
                       bool dither) {
  auto path = Prepare(relativePath);
  if (encoding_.size() >= maxEncoders_) WaitForOldest();
  encoding_.push_back(std::async(std::launch::async,
                                 [path, encode, width = canvas.Width(), height = canvas.Height(),
                                  rgba = ToRgba8(canvas, dither)]() mutable {
                                   encode(path, width, height, std::move(rgba));
                                 }));
}

void ArtWriter::Wav(const std::string& relativePath, const std::vector<float>& samples) {
  auto path = Prepare(relativePath);
  std::ofstream out(path, std::ios::binary);
  if (!out) throw std::runtime_error("cannot write " + path.string());
  uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
  out.write("RIFF", 4);
  PutLittleEndian(out, 36 + dataBytes, 4);
  out.write("WAVEfmt ", 8);
  PutLittleEndian(out, 16, 4);               // fmt chunk size
  PutLittleEndian(out, 1, 2);                // PCM
  PutLittleEndian(out, 1, 2);                // mono
  PutLittleEndian(out, kSampleRate, 4);      // frames per second
  PutLittleEndian(out, kSampleRate * 2, 4);  // bytes per second
  PutLittleEndian(out, 2, 2);                // bytes per frame
  PutLittleEndian(out, 16, 2);               // bits per sample
  out.write("data", 4);
  PutLittleEndian(out, dataBytes, 4);
  for (float s : samples) {
    auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    PutLittleEndian(out, static_cast<uint16_t>(value), 2);
  }
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

void ArtWriter::Manifest() {
  while (!encoding_.empty()) WaitForOldest();
  auto path = root_ / "manifest.json";
  std::ofstream out(path);
  nlohmann::json manifest = {{"files", written_}};
  out << manifest.dump(2) << "\n";
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace qm::art
