#pragma once

#include <optional>
#include <string>

namespace qm {

// The app's persistent data folder and its temporary cache folder.
class Paths {
 public:
  // Chooses and creates both folders. With an override D they are D and D/cache; otherwise
  // $XDG_DATA_HOME/quillmoor and $XDG_CACHE_HOME/quillmoor (defaults ~/.local/share and ~/.cache).
  // Returns false (with a log line) when the data folder cannot be created; the paths are set
  // anyway. A cache folder that cannot be made is only warned of: nothing the player keeps is in
  // it.
  static bool Init(std::optional<std::string> dataDirOverride);

  // Empty until Init has run.
  static const std::string& DataDir();
  static const std::string& CacheDir();

  // "a" joined with "b" by one separator; "b" alone when "a" is empty.
  static std::string Join(const std::string& a, const std::string& b);
};

}  // namespace qm
