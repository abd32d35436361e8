#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Picture.h"

namespace qm {

// The user's own pictures on a desktop: where they live, which there are, and loading one safely
// at a bounded size. What a phone's camera capture and gallery picker hand an app.

// The folder the gallery shows: the override when set, else the XDG pictures folder (from
// $XDG_PICTURES_DIR or the user-dirs file), else ~/Pictures.
std::string PicturesFolder();
// An empty value drops the override.
void SetPicturesFolderOverride(const std::string& folder);

// XDG_PICTURES_DIR from the text of a user-dirs.dirs file, with $HOME expanded; nothing when the
// file does not name one (or names the home folder itself, which is how "unset" is written).
std::optional<std::string> PicturesDirFromUserDirs(std::string_view fileText,
                                                   const std::string& home);

struct PictureFile {
  std::string path;
  std::string name;      // the file name, without the folder
  int64_t modified = 0;  // seconds on the file system's clock, for ordering
};

// The PNG and JPEG files directly in the folder (by extension, in any case), newest first, then
// by name. Empty for a missing or unreadable folder.
std::vector<PictureFile> ListPictureFiles(const std::string& folder);

// The picture at `path`, shrunk (never enlarged) so its longer side is at most maxSide pixels.
// Null, with the reason, for a file that is missing, beyond the engine's picture bounds (bytes,
// sides, pixels), not a PNG or JPEG, cut short or undecodable.
PicturePtr LoadPictureAtMost(const std::string& path, int maxSide, const std::string& name,
                             std::string& error);

// The picture shrunk by averaging so its longer side is at most maxSide; the same picture when it
// already fits.
PicturePtr FitWithin(const PicturePtr& picture, int maxSide, const std::string& name);

// Whether this machine can capture a photo for the app. The desktop build has no capture.
bool HasCameraCapture();

}  // namespace qm
