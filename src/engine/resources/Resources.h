#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/resources/Picture.h"

namespace qm {

// Pictures and text by resource path, decoded once and cached. A picture path names a PNG
// without its extension ("Cards/K-9"), looked up under the art root first, then the asset root
// (see Assets). Pictures are named after their file ("K-9").
class Resources {
 public:
  // Null when no such picture exists or it cannot be decoded.
  static PicturePtr LoadPicture(std::string_view path);
  // Every PNG directly in the folder ("Cards/" or "Cards"), from both roots, sorted by name.
  static std::vector<PicturePtr> LoadAll(std::string_view folder);
  // A text asset under the asset root: "roster" reads roster.json, roster.txt or roster.
  static std::optional<std::string> LoadText(std::string_view name);
  static void ClearCache();
};

}  // namespace qm
