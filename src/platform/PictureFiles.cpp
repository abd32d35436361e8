#include "platform/PictureFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/Files.h"
#include "platform/ImageCodec.h"

namespace qm {

namespace fs = std::filesystem;

namespace {

std::string& FolderOverride() {
  static std::string folder;
  return folder;
}

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? value : "";
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool IsPictureName(const fs::path& path) {
  const std::string ext = Lower(path.extension().string());
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

uint32_t BigEndian(std::string_view bytes, size_t at, int count) {
  uint32_t value = 0;
  for (int i = 0; i < count; ++i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
  return value;
}

constexpr std::string_view kPngSignature("\x89PNG\r\n\x1a\n", 8);

bool IsPng(std::string_view bytes) {
  return bytes.substr(0, 8) == kPngSignature;
}

bool IsJpeg(std::string_view bytes) {
  return bytes.size() > 3 && static_cast<uint8_t>(bytes[0]) == 0xFF &&
         static_cast<uint8_t>(bytes[1]) == 0xD8;
}

// A start-of-frame marker: C0 to CF, except the table markers C4, C8 and CC.
bool IsStartOfFrame(uint8_t marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

std::optional<std::pair<int, int>> JpegSize(std::string_view bytes) {
  size_t at = 2;
  while (at + 4 <= bytes.size()) {
    if (static_cast<uint8_t>(bytes[at]) != 0xFF) return std::nullopt;
    const uint8_t marker = static_cast<uint8_t>(bytes[at + 1]);
    if (marker == 0xFF) {  // fill byte
      ++at;
      continue;
    }
    if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length
      at += 2;
      continue;
    }
    const uint32_t length = BigEndian(bytes, at + 2, 2);
    if (length < 2) return std::nullopt;
    if (IsStartOfFrame(marker)) {
      if (at + 9 > bytes.size()) return std::nullopt;
      return std::pair<int, int>(static_cast<int>(BigEndian(bytes, at + 7, 2)),
                                 static_cast<int>(BigEndian(bytes, at + 5, 2)));
    }
    if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // image data before any frame
    at += 2 + length;
  }
  return std::nullopt;
}

// A cut file lacks its closing chunk or marker; decoders may otherwise hand back half a picture.
bool LooksComplete(std::string_view bytes) {
  if (IsPng(bytes)) {
    return bytes.size() >= 12 &&
           bytes.substr(bytes.size() - 12, 8) == std::string_view("\0\0\0\0IEND", 8);
  }
  // The end-of-image marker must follow the last start of scan; both are never part of the
  // coded data (a 0xFF there is always stuffed).
  const size_t scan = bytes.rfind("\xFF\xDA");
  if (scan == std::string_view::npos) return false;
  return bytes.find("\xFF\xD9", scan + 2) != std::string_view::npos;
}

}  // namespace

std::string PicturesFolder() {
  if (!FolderOverride().empty()) return FolderOverride();
  const std::string home = Env("HOME");
  if (std::string xdg = Env("XDG_PICTURES_DIR"); !xdg.empty()) return xdg;
  std::string config = Env("XDG_CONFIG_HOME");
  if (config.empty() && !home.empty()) config = home + "/.config";
  if (!config.empty()) {
    if (auto text = ReadFile(config + "/user-dirs.dirs")) {
      if (auto folder = PicturesDirFromUserDirs(*text, home)) return *folder;
    }
  }
  return home.empty() ? std::string("Pictures") : home + "/Pictures";
}

void SetPicturesFolderOverride(const std::string& folder) {
  FolderOverride() = folder;
}

std::optional<std::string> PicturesDirFromUserDirs(std::string_view fileText,
                                                   const std::string& home) {
  constexpr std::string_view kKey = "XDG_PICTURES_DIR=";
  size_t start = 0;
  while (start < fileText.size()) {
    size_t end = fileText.find('\n', start);
    if (end == std::string_view::npos) end = fileText.size();
    std::string_view line = fileText.substr(start, end - start);
    start = end + 1;
    while (!line.empty() && (line.front() == ' ' || line.front() == '\t')) line.remove_prefix(1);
    if (line.substr(0, kKey.size()) != kKey) continue;
    line.remove_prefix(kKey.size());
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
    if (line.size() >= 2 && line.front() == '"' && line.back() == '"')
      line = line.substr(1, line.size() - 2);
    std::string folder(line);
    if (folder.rfind("$HOME", 0) == 0) folder = home + folder.substr(5);
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    if (folder.empty() || folder == home || folder.front() != '/') return std::nullopt;
    return folder;
  }
  return std::nullopt;
}

std::vector<PictureFile> ListPictureFiles(const std::string& folder) {
  std::vector<PictureFile> files;
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) return files;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) break;
    const fs::directory_entry& entry = *it;
    if (!entry.is_regular_file(ec) || !IsPictureName(entry.path())) continue;
    const auto written = entry.last_write_time(ec);
    if (ec) continue;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(written.time_since_epoch());
    files.push_back({entry.path().string(), entry.path().filename().string(), seconds.count()});
  }
  std::sort(files.begin(), files.end(), [](const PictureFile& a, const PictureFile& b) {
    return a.modified != b.modified ? a.modified > b.modified : a.name < b.name;
  });
  return files;
}

std::optional<std::pair<int, int>> PictureHeaderSize(std::string_view bytes) {
  if (IsPng(bytes)) {
    if (bytes.size() < 24 || bytes.substr(12, 4) != "IHDR") return std::nullopt;
    return std::pair<int, int>(static_cast<int>(BigEndian(bytes, 16, 4) & 0x7FFFFFFF),
                               static_cast<int>(BigEndian(bytes, 20, 4) & 0x7FFFFFFF));
  }
  if (IsJpeg(bytes)) return JpegSize(bytes);
  return std::nullopt;
}

PicturePtr LoadPictureAtMost(const std::string& path, int maxSide, const std::string& name,
                             std::string& error) {
  std::error_code ec;
  const auto bytesOnDisk = fs::file_size(path, ec);
  if (ec) {
    error = "cannot read " + path;
    return nullptr;
  }
  if (bytesOnDisk > static_cast<uintmax_t>(kMaxPictureFileBytes)) {
    error = "the file is too big";
    return nullptr;
  }
  const auto bytes = ReadFile(path);
  if (!bytes) {
    error = "cannot read " + path;
    return nullptr;
  }
  const auto size = PictureHeaderSize(*bytes);
  if (!size) {
    error = "not a PNG or JPEG picture";
    return nullptr;
  }
  const auto [width, height] = *size;
  if (width <= 0 || height <= 0 || width > kMaxPictureSide || height > kMaxPictureSide ||
      static_cast<int64_t>(width) * height > kMaxPicturePixels) {
    error = "the picture is too large";
    return nullptr;
  }
  if (!LooksComplete(*bytes)) {
    error = "the file is cut short";
    return nullptr;
  }
  PicturePtr decoded = DecodeImage(*bytes, name);
  if (!decoded || !decoded->hasPixels()) {
    error = "the picture cannot be decoded";
    return nullptr;
  }
  return FitWithin(decoded, maxSide, name);
}

PicturePtr FitWithin(const PicturePtr& picture, int maxSide, const std::string& name) {
  const int w = picture->width(), h = picture->height();
  if (maxSide <= 0 || (w <= maxSide && h <= maxSide)) return picture;
  const double scale = static_cast<double>(maxSide) / std::max(w, h);
  const int outW = std::max(1, static_cast<int>(w * scale + 0.5));
  const int outH = std::max(1, static_cast<int>(h * scale + 0.5));
  const auto& in = picture->pixels();
  std::vector<uint32_t> out(static_cast<size_t>(outW) * outH);
  // Each output pixel averages the block of source pixels it covers (colour weighted by alpha).
  for (int oy = 0; oy < outH; ++oy) {
    const int y0 = oy * h / outH, y1 = std::max(y0 + 1, (oy + 1) * h / outH);
    for (int ox = 0; ox < outW; ++ox) {
      const int x0 = ox * w / outW, x1 = std::max(x0 + 1, (ox + 1) * w / outW);
      uint64_t r = 0, g = 0, b = 0, a = 0, n = 0;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          const uint32_t p = in[static_cast<size_t>(y) * w + x];
          const uint32_t pa = p & 0xFF;
          r += (p >> 24) * pa;
          g += (p >> 16 & 0xFF) * pa;
          b += (p >> 8 & 0xFF) * pa;
          a += pa;
          ++n;
        }
      }
      const uint32_t outA = static_cast<uint32_t>((a + n / 2) / n);
      uint32_t outR = 0, outG = 0, outB = 0;
      if (a > 0) {
        outR = static_cast<uint32_t>((r + a / 2) / a);
        outG = static_cast<uint32_t>((g + a / 2) / a);
        outB = static_cast<uint32_t>((b + a / 2) / a);
      }
      out[static_cast<size_t>(oy) * outW + ox] = outR << 24 | outG << 16 | outB << 8 | outA;
    }
  }
  return std::make_shared<Picture>(name, outW, outH, std::move(out));
}

bool HasCameraCapture() {
  return false;
}

}  // namespace qm
