/*
 * Keeps two process-wide folder paths in function-local statics, built on first use, and hands
 * them out by reference, so a later Set call also changes what an earlier Root or ArtRoot
 * reference shows.
 */
#include "engine/resources/Assets.h"

namespace qm {
namespace {

std::filesystem::path& AssetRoot() {
  static std::filesystem::path root = "assets";
  return root;
}

std::filesystem::path& ArtFolder() {
  static std::filesystem::path root = "art";
  return root;
}

}  // namespace

void Assets::SetRoot(std::filesystem::path root) {
  AssetRoot() = std::move(root);
}
const std::filesystem::path& Assets::Root() {
  return AssetRoot();
}
void Assets::SetArtRoot(std::filesystem::path root) {
  ArtFolder() = std::move(root);
}
const std::filesystem::path& Assets::ArtRoot() {
  return ArtFolder();
}

std::filesystem::path Assets::Path(std::string_view relative) {
  // An absolute argument replaces the root instead of being joined to it.
  return AssetRoot() / std::filesystem::path(relative);
}

}  // namespace qm
