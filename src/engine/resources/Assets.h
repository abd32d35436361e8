#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace qm {

// A shipped file the app cannot run with (a damaged copy of the build): the message names the
// file and the fault. The app ends cleanly on one, with that line.
class AssetError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Where the app's data lives: the asset root holds templates, scenes and text assets; the art
// root holds the generated pictures and sounds (Cards/, Avatar/, UI/, Sounds/). The app sets
// both at start-up; they default to "assets" and "art" under the working folder.
class Assets {
 public:
  static void SetRoot(std::filesystem::path root);
  static const std::filesystem::path& Root();
  static void SetArtRoot(std::filesystem::path root);
  static const std::filesystem::path& ArtRoot();

  // A path below the asset root ("templates/Alert.json").
  static std::filesystem::path Path(std::string_view relative);
};

}  // namespace qm
