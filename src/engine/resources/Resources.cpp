/*
 * Turns resource paths into pictures and text found on disk. A picture request is trimmed to a
 * key, looked up in a process-wide cache and, on a miss, searched for under both roots. A readable
 * PNG or JPEG header gives the size, so the pixels can wait for a callback that decodes them
 * later. Loading a folder gathers its file stems and sends each through the single-picture path,
 * so both share the cache. Text is read from disk again on each call.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/resources/Assets.h"
#include "engine/resources/ImageCheck.h"
#include "engine/resources/ImageIO.h"
#include "engine/scene/Diagnostics.h"

namespace fs = std::filesystem;

namespace qm {
namespace {

// Keys are trimmed paths without an extension.
std::map<std::string, PicturePtr>& PictureCache() {
  static std::map<std::string, PicturePtr> pictures;
  return pictures;
}

// The error_code overload answers false for a missing or unreachable path instead of throwing.
bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

// "/Cards/" and "Cards" both become "Cards" and so share one cache key; inner slashes stay.
std::string TrimSlashes(std::string_view path) {
  while (!path.empty() && path.back() == '/') path.remove_suffix(1);
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  return std::string(path);
}

// Pictures ship as PNG, opaque backgrounds as JPEG.
constexpr const char* kPictureExtensions[] = {".png", ".jpg"};

bool IsPictureFile(const fs::path& path) {
  const fs::path extension = path.extension();
  return std::any_of(std::begin(kPictureExtensions), std::end(kPictureExtensions),
                     [&](const char* known) { return extension == known; }) &&
         IsFile(path);
}

std::optional<fs::path> FindPicture(const std::string& path) {
  // The root is the outer loop, so a JPEG under the art root beats a PNG of the same name under
  // the asset root.
  for (const fs::path& root : {Assets::ArtRoot(), Assets::Root()}) {
    for (const char* extension : kPictureExtensions) {
      fs::path file = root / (path + extension);
      if (IsFile(file)) return file;
    }
  }
  return std::nullopt;
}

// Picture stems in the folder under either root; the art root wins a name found in both.
std::vector<std::string> PictureStems(const std::string& folder) {
  std::vector<std::string> stems;
  for (const fs::path& root : {Assets::ArtRoot(), Assets::Root()}) {
    std::error_code error;
    // A folder missing under one root sets the error and ends this loop; stems from the other root
    // still count.
    for (fs::directory_iterator it(root / folder, error), end; !error && it != end;
         it.increment(error)) {
      if (IsPictureFile(it->path())) stems.push_back(it->path().stem().string());
    }
  }
  // Directory order is unspecified. Sorting fixes it and brings equal stems together, which unique
  // needs to drop repeats.
  std::sort(stems.begin(), stems.end());
  stems.erase(std::unique(stems.begin(), stems.end()), stems.end());
  return stems;
}

// Width and height from a PNG's header; nothing for other files.
std::optional<std::pair<int, int>> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  unsigned char header[24];
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return std::nullopt;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(kSignature, kSignature + 8, header) || std::memcmp(header + 12, "IHDR", 4) != 0)
    return std::nullopt;
  // Big-endian 32-bit number: bytes 0, 0, 5, 0 give 1280.
  auto word = [&](int at) {
    return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 |
           int(header[at + 3]);
  };
  return std::pair{word(16), word(20)};
}

// Width and height from a JPEG's frame header, read from the file's first bytes (art carries no
// large metadata before it); nothing for other files.
std::optional<std::pair<int, int>> JpegSize(const fs::path& file) {
  constexpr std::streamsize kHeadBytes = 64 << 10;
  std::ifstream in(file, std::ios::binary);
  std::vector<uint8_t> head(kHeadBytes);
  in.read(reinterpret_cast<char*>(head.data()), kHeadBytes);
  // A file shorter than the buffer ends the read early, so the buffer is cut to the bytes that
  // arrived.
  head.resize(static_cast<size_t>(in.gcount()));
  if (!IsJpeg(head)) return std::nullopt;
  const JpegHeader header = ReadJpegHeader(head, false);
  if (header.fault) return std::nullopt;
  return std::pair{header.width, header.height};
}

// PNGs and JPEGs decode when first drawn; anything else decodes now.
// A picture that cannot be decoded is drawn as nothing; the log names the file and the fault.
PicturePtr DecodeOrWarn(const fs::path& file, const std::string& name) {
  std::string reason;
  PicturePtr decoded = DecodeImageFile(file, name, &reason);
  if (!decoded) EngineWarning(file.string() + ": not a usable picture (" + reason + ")");
  return decoded;
}

PicturePtr DeferredPicture(const fs::path& file) {
  std::string name = file.stem().string();
  auto size = PngSize(file);
  if (!size) size = JpegSize(file);
  if (!size) return DecodeOrWarn(file, name);
  // The lambda keeps its own copies of path and name because it runs after this call has returned.
  // A failed decode yields no pixels, which marks the picture broken.
  return Picture::Deferred(name, size->first, size->second, [file, name] {
    PicturePtr decoded = DecodeOrWarn(file, name);
    return decoded ? decoded->pixels() : std::vector<uint32_t>{};
  });
}

}  // namespace

PicturePtr Resources::LoadPicture(std::string_view path) {
  std::string key = TrimSlashes(path);
  auto& cache = PictureCache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::optional<fs::path> file = FindPicture(key);
  if (!file) return nullptr;
  PicturePtr picture = DeferredPicture(*file);
  // Failures are not stored, so a missing picture is searched for again on the next request.
  if (picture) cache[key] = picture;
  return picture;
}

std::vector<PicturePtr> Resources::LoadAll(std::string_view folder) {
  std::string base = TrimSlashes(folder);
  std::vector<PicturePtr> pictures;
  for (const std::string& stem : PictureStems(base))
    if (PicturePtr p = LoadPicture(base.empty() ? stem : base + "/" + stem)) pictures.push_back(p);
  return pictures;
}

std::optional<std::string> Resources::LoadText(std::string_view name) {
  std::string base = TrimSlashes(name);
  // The first match wins, so roster.json hides roster.txt.
  for (const char* extension : {".json", ".txt", ""}) {
    fs::path file = Assets::Path(base + extension);
    if (!IsFile(file)) continue;
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  return std::nullopt;
}

void Resources::ClearCache() {
  // Pictures held elsewhere stay alive through their shared pointers; a later load creates a new
  // object.
  PictureCache().clear();
}

}  // namespace qm
