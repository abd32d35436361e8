#include "engine/resources/Resources.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/resources/Assets.h"
#include "engine/resources/ImageIO.h"
#include "engine/scene/Diagnostics.h"

namespace fs = std::filesystem;

namespace qm {
namespace {

std::map<std::string, PicturePtr>& PictureCache() {
  static std::map<std::string, PicturePtr> pictures;
  return pictures;
}

bool IsFile(const fs::path& path) {
  std::error_code error;
  return fs::is_regular_file(path, error);
}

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
    for (fs::directory_iterator it(root / folder, error), end; !error && it != end;
         it.increment(error)) {
      if (IsPictureFile(it->path())) stems.push_back(it->path().stem().string());
    }
  }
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
  auto word = [&](int at) {
    return int(header[at]) << 24 | int(header[at + 1]) << 16 | int(header[at + 2]) << 8 |
           int(header[at + 3]);
  };
  return std::pair{word(16), word(20)};
}

// Width and height from a JPEG's frame header; nothing for other files.
std::optional<std::pair<int, int>> JpegSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  auto byte = [&] { return in.get(); };
  auto word = [&] {
    const int high = byte();
    return high << 8 | byte();
  };
  if (byte() != 0xFF || byte() != 0xD8) return std::nullopt;
  while (in) {
    int marker = byte();
    if (marker != 0xFF) return std::nullopt;
    while (marker == 0xFF) marker = byte();  // fill bytes
    const int length = word();
    if (!in || length < 2) return std::nullopt;
    const bool frame =
        marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
    if (frame) {
      byte();  // sample precision
      const int height = word();
      const int width = word();
      if (!in || width <= 0 || height <= 0) return std::nullopt;
      return std::pair{width, height};
    }
    in.seekg(length - 2, std::ios::cur);
  }
  return std::nullopt;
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
  PictureCache().clear();
}

}  // namespace qm
