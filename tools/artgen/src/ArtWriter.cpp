/*
 * Turns float canvases and sound samples into files on disk. A picture passes through Encode,
 * which converts it with ToRgba8 on the calling thread and hands the bytes to a task that runs
 * SavePng or SaveJpeg. The tasks' futures queue in encoding_, oldest first, and a failed write
 * surfaces only when WaitForOldest takes its future, so Manifest has to be the last call of a run.
 * Sounds are written directly by the caller. SavePng encodes a picture in several ways in memory,
 * checks the candidates by decoding them and writes only the smallest.
 */
#include "ArtWriter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <png.h>

#include <cmath>
#include <cstring>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <thread>
#include <unordered_map>

#include "engine/core/Random.h"

namespace qm::art {
namespace {

using SurfacePtr = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

// A dither of 0.5 rounds to nearest: 0.5 becomes floor(127.5 + 0.5) = 128. An amount drawn from
// [0, 1) makes the same value 127 or 128 by chance, which keeps the average. The clamp catches
// colours that exceed 1 after the division by alpha.
uint8_t Quantize(float value, float dither) {
  return static_cast<uint8_t>(std::clamp(std::floor(value * 255.0f + dither), 0.0f, 255.0f));
}

// Shifting takes the low byte first whatever the host's byte order: 44100 (0xAC44) in two bytes
// gives 44 AC. Bits above the requested bytes are dropped.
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
      // Zero alpha gives zero colour instead of a division by zero, so invisible pixels all become
      // the same four bytes and share one palette entry.
      float unpremultiply = a > 0 ? 1.0f / a : 0.0f;
      // One draw per pixel serves all three channels, so the noise moves them together. The draws
      // follow pixel order, which ties the result to the generator's state on entry.
      float offset = dither ? static_cast<float>(Random::Value()) : 0.5f;
      bytes.push_back(Quantize(p.r * unpremultiply, offset));
      bytes.push_back(Quantize(p.g * unpremultiply, offset));
      bytes.push_back(Quantize(p.b * unpremultiply, offset));
      // Alpha is rounded in both modes, so dithering leaves the edges alone.
      bytes.push_back(Quantize(a, 0.5f));
    }
  }
  return bytes;
}

void SavePng(const std::filesystem::path& path, const Canvas& canvas) {
  SavePng(path, canvas.Width(), canvas.Height(), ToRgba8(canvas, false));
}

namespace {

// How a picture's pixels are laid out in the file: all four channels, the colour alone (every
// pixel opaque), or indices into a palette of its colours (256 at most).
enum class PngLayout { Rgba, Rgb, Palette };

// The growing file in memory; libpng hands it back to AppendToBytes through its io pointer.
struct PngBytes {
  std::vector<uint8_t> data;
};

void AppendToBytes(png_structp png, png_bytep data, png_size_t length) {
  auto* out = static_cast<PngBytes*>(png_get_io_ptr(png));
  out->data.insert(out->data.end(), data, data + length);
}

// Passed because a null flush makes libpng use its own, which takes the io pointer for a FILE*.
void FlushNothing(png_structp) {}

// Looks at the fourth byte of each pixel and stops at the first that is not 255.
bool AllOpaque(const std::vector<uint8_t>& rgba) {
  for (size_t i = 3; i < rgba.size(); i += 4)
    if (rgba[i] != 255) return false;
  return true;
}

// The picture's colours in order of first use, and each pixel's index; empty past 256 colours.
std::vector<uint32_t> PaletteOf(const std::vector<uint8_t>& rgba, std::vector<uint8_t>& indices) {
  std::vector<uint32_t> colours;
  std::unordered_map<uint32_t, uint8_t> index;
  indices.clear();
  indices.reserve(rgba.size() / 4);
  for (size_t i = 0; i < rgba.size(); i += 4) {
    uint32_t colour;
    // The packing follows the host's byte order, which is harmless: the number serves only as a
    // key, and EncodePng takes it apart byte by byte again. Alpha is part of the key, so one
    // colour at two opacities takes two entries.
    std::memcpy(&colour, &rgba[i], 4);
    // For a known colour emplace changes nothing and returns the old entry. At 256 colours the
    // cast would wrap to 0, but a new colour then returns before its index is used.
    auto [at, added] = index.emplace(colour, static_cast<uint8_t>(colours.size()));
    if (added) {
      if (colours.size() == 256) return {};
      colours.push_back(colour);
    }
    indices.push_back(at->second);
  }
  return colours;
}

// One encoding at deflate's strongest level with the given row filters (PNG_ALL_FILTERS lets
// libpng choose row by row); empty when libpng fails.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint8_t>& rgba,
                               PngLayout layout, int filters) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return {};
  }
  PngBytes out;
  std::vector<uint8_t> pixels;
  std::vector<uint32_t> colours;
  // libpng reports errors by jumping back here with a non-zero value. The empty result tells
  // SavePng to pass over this encoding.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, AppendToBytes, FlushNothing);
  png_set_compression_level(png, 9);
  png_set_compression_mem_level(png, 9);
  png_set_filter(png, PNG_FILTER_TYPE_BASE, filters);
  int channels = 4;
  int colourType = PNG_COLOR_TYPE_RGB_ALPHA;
  if (layout == PngLayout::Rgb) {
    channels = 3;
    colourType = PNG_COLOR_TYPE_RGB;
    pixels.reserve(size_t(width) * size_t(height) * 3);
    // Copies bytes i to i + 2 and leaves out the alpha, which SavePng has found to be 255
    // throughout.
    for (size_t i = 0; i < rgba.size(); i += 4) pixels.insert(pixels.end(), &rgba[i], &rgba[i + 3]);
  } else if (layout == PngLayout::Palette) {
    channels = 1;
    colourType = PNG_COLOR_TYPE_PALETTE;
    // Here pixels receives one index per picture pixel. An empty palette means too many colours,
    // and the layout is given up.
    colours = PaletteOf(rgba, pixels);
    if (colours.empty()) {
      png_destroy_write_struct(&png, &info);
      return {};
    }
  }
  // The depth stays 8 even for a small palette, so an index fills a whole byte and a row is width
  // * channels bytes long.
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, colourType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_BASE, PNG_FILTER_TYPE_BASE);
  if (layout == PngLayout::Palette) {
    std::vector<png_color> palette;
    std::vector<png_byte> alpha;
    for (uint32_t colour : colours) {
      const auto* c = reinterpret_cast<const uint8_t*>(&colour);
      palette.push_back({c[0], c[1], c[2]});
      alpha.push_back(c[3]);
    }
    png_set_PLTE(png, info, palette.data(), int(palette.size()));
    while (!alpha.empty() && alpha.back() == 255) alpha.pop_back();
    // Entries past the end of tRNS count as opaque, so trailing 255s need not be stored: alphas
    // {0, 255, 128, 255} shrink to three entries, and an opaque palette writes no tRNS at all.
    if (!alpha.empty()) png_set_tRNS(png, info, alpha.data(), int(alpha.size()), nullptr);
  }
  png_write_info(png, info);
  const std::vector<uint8_t>& rows = layout == PngLayout::Rgba ? rgba : pixels;
  for (int y = 0; y < height; ++y)
    png_write_row(png, &rows[size_t(y) * size_t(width) * size_t(channels)]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  // A member of a local is not moved implicitly; without std::move the whole file would be copied.
  return std::move(out.data);
}

// Whether the file gives back exactly these pixels through SDL_image, as the game reads it.
bool DecodesTo(const std::vector<uint8_t>& file, int width, int height,
               const std::vector<uint8_t>& rgba) {
  // IMG_LoadPNG_RW leaves its source open, so the reader is closed here.
  SDL_RWops* source = SDL_RWFromConstMem(file.data(), int(file.size()));
  if (!source) return false;
  SurfacePtr loaded(IMG_LoadPNG_RW(source), SDL_FreeSurface);
  SDL_RWclose(source);
  if (!loaded) return false;
  // Palette and RGB files come back in other layouts; RGBA32 fixes the byte order to R, G, B, A on
  // any host, matching the source bytes.
  SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0),
                       SDL_FreeSurface);
  if (!converted || converted->w != width || converted->h != height) return false;
  for (int y = 0; y < height; ++y) {
    // A surface row may be padded beyond width * 4 bytes, so rows are located by pitch and only
    // their pixels are compared.
    const auto* row = static_cast<const uint8_t*>(converted->pixels) + y * converted->pitch;
    if (std::memcmp(row, &rgba[size_t(y) * size_t(width) * 4], size_t(width) * 4) != 0)
      return false;
  }
  return true;
}

}  // namespace

// Generated art is mostly flat colour and smooth gradients: the smallest of a few lossless
// encodings (a palette where the picture has few colours, no alpha where it is opaque, the row
// filters that suit each) is kept, and only one that gives back every pixel as it was.
void SavePng(const std::filesystem::path& path, int width, int height, std::vector<uint8_t> rgba) {
  std::vector<PngLayout> layouts{AllOpaque(rgba) ? PngLayout::Rgb : PngLayout::Rgba};
  // The palette is tried up to 1,048,576 pixels: 1024x1024 qualifies, 1920x1080 (2,073,600) does
  // not. The product is taken in 64 bits so that it can't overflow an int.
  if (int64_t(width) * height <= 1 << 20) layouts.insert(layouts.begin(), PngLayout::Palette);
  std::vector<uint8_t> best;
  for (PngLayout layout : layouts) {
    for (int filters : {PNG_ALL_FILTERS, PNG_FILTER_NONE, PNG_FILTER_PAETH}) {
      std::vector<uint8_t> file = EncodePng(width, height, rgba, layout, filters);
      // Decoding comes last in the condition, so only a file that would become the new best pays
      // for it. On equal size the earlier encoding stays.
      if (!file.empty() && (best.empty() || file.size() < best.size()) &&
          DecodesTo(file, width, height, rgba))
        best = std::move(file);
    }
  }
  // Thrown before the file is opened, so a failed encoding leaves an existing file untouched.
  if (best.empty()) throw std::runtime_error("cannot encode " + path.string());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(best.data()), std::streamsize(best.size()));
  // A failed open also leaves the stream in a failed state, so this check covers both opening and
  // writing.
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

void SaveJpeg(const std::filesystem::path& path, int width, int height, std::vector<uint8_t> rgba) {
  constexpr int kQuality = 90;
  // The surface borrows the bytes of rgba without copying them, so rgba has to outlive it; as a
  // parameter it does.
  SurfacePtr surface(SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), width, height, 32, width * 4,
                                                        SDL_PIXELFORMAT_RGBA32),
                     SDL_FreeSurface);
  if (!surface) throw std::runtime_error(std::string("cannot make surface: ") + SDL_GetError());
  if (IMG_SaveJPG(surface.get(), path.c_str(), kQuality) != 0) {
    throw std::runtime_error("cannot write " + path.string() + ": " + IMG_GetError());
  }
}

// The inverse of ToRgba8: bytes are divided by 255 and multiplied by alpha again. Any failure
// throws, so a returned canvas is complete.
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

// hardware_concurrency may return 0 when the count is unknown; the floor of 2 keeps Encode from
// waiting on an empty queue.
ArtWriter::ArtWriter(std::filesystem::path root)
    : root_(std::move(root)), maxEncoders_(std::max(2u, std::thread::hardware_concurrency())) {
  // Loads the PNG back end once, before any worker thread uses it.
  constexpr int kKinds = IMG_INIT_PNG | IMG_INIT_JPG;
  // IMG_Init returns the formats that are ready, and both bits must be among them.
  if ((IMG_Init(kKinds) & kKinds) != kKinds) {
    throw std::runtime_error(std::string("cannot start PNG and JPEG support: ") + IMG_GetError());
  }
  std::filesystem::create_directories(root_);
}

// wait is used rather than get, since an exception leaving a destructor would end the program.
// Failures still queued are therefore lost here unless Manifest ran first. The tasks use
// SDL_image, so they must finish before IMG_Quit.
ArtWriter::~ArtWriter() {
  for (auto& pending : encoding_) pending.wait();
  IMG_Quit();
}

// Needs a non-empty queue. The future leaves the deque before get, so a throw can't leave a spent
// future behind for the destructor to wait on.
void ArtWriter::WaitForOldest() {
  std::future<void> oldest = std::move(encoding_.front());
  encoding_.pop_front();
  oldest.get();  // rethrows a failed write
}

// Call it before writing into the folder: it neither waits for queued pictures nor takes names out
// of written_. A folder that doesn't exist is no error.
void ArtWriter::ClearFolder(const std::string& folder) {
  std::filesystem::remove_all(root_ / folder);
}

// Runs on the caller's thread, so the manifest lists files in call order, not in the order the
// workers finish. A path written twice is listed twice.
std::filesystem::path ArtWriter::Prepare(const std::string& relativePath) {
  auto path = root_ / relativePath;
  std::filesystem::create_directories(path.parent_path());
  written_.push_back(relativePath);
  return path;
}

// PNGs round each channel: noise would cost them most of their compression. The big JPEG
// backgrounds are dithered against banding in their gradients; their coding absorbs the noise.
void ArtWriter::Png(const std::string& relativePath, const Canvas& canvas) {
  // The Encoder type selects the SavePng overload that takes raw bytes.
  Encode(relativePath, canvas, &SavePng, false);
}

void ArtWriter::Jpeg(const std::string& relativePath, const Canvas& canvas) {
  Encode(relativePath, canvas, &SaveJpeg, true);
}

void ArtWriter::Encode(const std::string& relativePath, const Canvas& canvas, Encoder encode,
                       bool dither) {
  auto path = Prepare(relativePath);
  // The limit bounds memory, as each task holds a full RGBA copy. An earlier picture's failure may
  // thus be thrown from a later, unrelated call.
  if (encoding_.size() >= maxEncoders_) WaitForOldest();
  // The launch policy forces a thread; the default could put the work off until get. The capture
  // converts the canvas before this call returns, so the caller may change it at once. mutable
  // lets the task move the bytes out.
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
  // Counts everything after the first 8 bytes: 36 of header plus the data. One second is 44100
  // samples, 88200 data bytes, so 88236 is stored.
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
    // Samples outside the range are clipped, not wrapped: 1.5 gives 32767 and -1 gives -32767. The
    // unsigned cast below keeps the two's complement bits, so -1 is stored as FF FF.
    auto value = static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
    PutLittleEndian(out, static_cast<uint16_t>(value), 2);
  }
  // Flushing pushes out buffered bytes, so a full disk is noticed here and not in the silent
  // destructor.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

// Draining the queue comes first: a failed picture throws here, before the manifest is opened.
void ArtWriter::Manifest() {
  while (!encoding_.empty()) WaitForOldest();
  auto path = root_ / "manifest.json";
  std::ofstream out(path);
  nlohmann::json manifest = {{"files", written_}};
  out << manifest.dump(2) << "\n";
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

}  // namespace qm::art
