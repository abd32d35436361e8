/*
 * Finds the user's picture folder, lists the pictures in it and loads one at a bounded size. The
 * folder is looked up afresh on each call, from the override, the environment and the user-dirs
 * file in turn. Loading runs from cheap checks to costly ones: size on disk, completeness of a
 * JPEG, decoding, then shrinking. Failures come back as an empty list or a null picture with a
 * reason.
 */
#include "platform/PictureFiles.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <system_error>

#include "engine/resources/ImageCheck.h"
#include "engine/resources/ImageIO.h"
#include "engine/resources/PictureShrink.h"
#include "platform/Files.h"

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

// The engine's checks stop at a JPEG's first scan; a file cut inside its coded data still
// decodes, as a half-grey picture. The end-of-image marker must follow the last start of scan
// (neither can occur inside the coded data, where a 0xFF is always stuffed).
bool JpegIsComplete(std::string_view bytes) {
  // The search starts from the last scan because a thumbnail embedded in the header can carry an
  // end marker of its own, which says nothing about the main picture.
  const size_t scan = bytes.rfind("\xFF\xDA");
  return scan != std::string_view::npos &&
         bytes.find("\xFF\xD9", scan + 2) != std::string_view::npos;
}

}  // namespace

std::string PicturesFolder() {
  if (!FolderOverride().empty()) return FolderOverride();
  const std::string home = Env("HOME");
  if (std::string xdg = Env("XDG_PICTURES_DIR"); !xdg.empty()) return xdg;
  std::string config = Env("XDG_CONFIG_HOME");
  // Without XDG_CONFIG_HOME the user-dirs file is looked for under ~/.config; with no home either,
  // this step is skipped.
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

// The first line that starts with the key decides, even when its value is rejected. With home
// "/home/me", the value "$HOME/Photos/" in quotes becomes /home/me/Photos, while "$HOME/" becomes
// the home folder itself and yields nothing. A commented-out line begins with # and so does not
// match the key.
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
    // Trailing slashes are already gone here, so "$HOME/" compares equal to home. Relative paths
    // are refused too.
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
    // A file whose time cannot be read, for instance because it was just deleted, is left out and
    // the listing goes on.
    const auto written = entry.last_write_time(ec);
    if (ec) continue;
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(written.time_since_epoch());
    files.push_back({entry.path().string(), entry.path().filename().string(), seconds.count()});
  }
  std::sort(files.begin(), files.end(), [](const PictureFile& a, const PictureFile& b) {
    // Names are unique within one folder, so the tie-break gives files of the same second a fixed
    // order.
    return a.modified != b.modified ? a.modified > b.modified : a.name < b.name;
  });
  return files;
}

PicturePtr LoadPictureAtMost(const std::string& path, int maxSide, const std::string& name,
                             std::string& error) {
  std::error_code ec;
  const auto bytesOnDisk = fs::file_size(path, ec);
  if (ec) {
    error = "cannot read " + path;
    return nullptr;
  }
  // Checked from the size on disk, so an oversized file is never read into memory.
  if (bytesOnDisk > kMaxImageFileBytes) {
    error = "the file is larger than a picture may be";
    return nullptr;
  }
  const auto bytes = ReadFile(path);
  if (!bytes) {
    error = "cannot read " + path;
    return nullptr;
  }
  const std::span<const uint8_t> data(reinterpret_cast<const uint8_t*>(bytes->data()),
                                      bytes->size());
  if (IsJpeg(data) && !JpegIsComplete(*bytes)) {
    error = "the file is cut short";
    return nullptr;
  }
  PicturePtr decoded = DecodeImage(data, name, &error);  // bounds and structure checked first
  // The decoder's own reason is kept; the general one is used only when error is still empty.
  if (!decoded || !decoded->hasPixels()) {
    if (error.empty()) error = "the picture cannot be decoded";
    return nullptr;
  }
  return FitWithin(decoded, maxSide, name);
}

// The picture must not be null. A maxSide of zero or less means no limit. A picture that fits is
// returned as the same shared object, still under its old name.
PicturePtr FitWithin(const PicturePtr& picture, int maxSide, const std::string& name) {
  const int w = picture->width(), h = picture->height();
  if (maxSide <= 0 || (w <= maxSide && h <= maxSide)) return picture;
  // One scale for both sides keeps the proportions: 4000x3000 at maxSide 1000 gives 0.25 and
  // 1000x750. Adding 0.5 rounds to nearest, and a very thin picture keeps at least one pixel:
  // 5000x2 gives 1000x1, not 1000x0.
  const double scale = static_cast<double>(maxSide) / std::max(w, h);
  const int outW = std::max(1, static_cast<int>(w * scale + 0.5));
  const int outH = std::max(1, static_cast<int>(h * scale + 0.5));
  return std::make_shared<Picture>(name, outW, outH,
                                   AreaAverage(*picture, outW, outH, PixelOrder::Rgba));
}

bool HasCameraCapture() {
  return false;
}

}  // namespace qm
