/*
 * Draws the PNG pictures of a finished art folder onto one sheet. WriteContactSheet reads the
 * names from the manifest, loads and scales each picture, lets LayOut place them and only then
 * creates the sheet, because its height depends on the layout. The tile and name lists run in
 * parallel, so index i must mean the same picture in both.
 */
#include "ContactSheet.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "ArtWriter.h"

namespace qm::art {
namespace {

constexpr float kSheetWidth = 1400;
constexpr float kGap = 8;

struct Tile {
  Canvas picture;
  float scale;
  Vec2 at;
};

std::vector<std::string> ManifestPictures(const std::filesystem::path& artDir) {
  std::ifstream in(artDir / "manifest.json");
  if (!in) throw std::runtime_error("no manifest in " + artDir.string());
  nlohmann::json manifest = nlohmann::json::parse(in);
  std::vector<std::string> pictures;
  for (const auto& file : manifest.at("files")) {
    auto name = file.get<std::string>();
    if (name.ends_with(".png")) pictures.push_back(name);
  }
  return pictures;
}

float ScaleFor(const std::string& name, const Canvas& picture, float cellHeight) {
  bool isCard = name.starts_with("Cards/") || name == "UI/card_back.png";
  float fit = cellHeight / static_cast<float>(picture.Height());
  if (isCard) return fit;
  // Other pictures are never enlarged and are at most 1.7 cells wide: at a cell height of 130, one
  // of 400 by 100 is scaled by 221 / 400, about 0.55.
  return std::min({1.0f, cellHeight * 1.7f / static_cast<float>(picture.Width()), fit});
}

// Flows the tiles left to right, starting a new row at each new folder.
float LayOut(std::vector<Tile>& tiles, const std::vector<std::string>& names) {
  Vec2 cursor{kGap, kGap};
  float rowHeight = 0;
  std::string folder;
  for (size_t i = 0; i < tiles.size(); ++i) {
    Tile& tile = tiles[i];
    float w = static_cast<float>(tile.picture.Width()) * tile.scale;
    float h = static_cast<float>(tile.picture.Height()) * tile.scale;
    std::string thisFolder = names[i].substr(0, names[i].find('/'));
    bool newFolder = i > 0 && thisFolder != folder;
    if (cursor.x + w > kSheetWidth - kGap || newFolder) {
      // The next row starts below the tallest tile of this one, with a gap of 8, or 24 when the
      // folder changes.
      cursor = {kGap, cursor.y + rowHeight + kGap * (newFolder ? 3 : 1)};
      rowHeight = 0;
    }
    folder = thisFolder;
    tile.at = cursor;
    cursor.x += w + kGap;
    rowHeight = std::max(rowHeight, h);
  }
  return cursor.y + rowHeight + kGap;
}

}  // namespace

void WriteContactSheet(const std::filesystem::path& artDir, const std::filesystem::path& png,
                       float cellHeight) {
  std::vector<std::string> names = ManifestPictures(artDir);
  std::vector<Tile> tiles;
  for (const auto& name : names) {
    Canvas picture = LoadPng(artDir / name);
    float scale = ScaleFor(name, picture, cellHeight);
    tiles.push_back({std::move(picture), scale, {}});
  }
  float height = LayOut(tiles, names);
  Canvas sheet(static_cast<int>(kSheetWidth), static_cast<int>(std::ceil(height)));
  // A checkerboard shows where pictures are transparent.
  sheet.FillAll([](Vec2 p) {
    bool dark = (static_cast<int>(p.x / 12) + static_cast<int>(p.y / 12)) % 2 == 0;
    return dark ? Rgb(0x4A4F5A) : Rgb(0x565C68);
  });
  for (const Tile& tile : tiles) {
    // Scaling comes first, so the tile's position is not scaled with it.
    sheet.Draw(tile.picture, Affine::Scale(tile.scale).Then(Affine::Translate(tile.at)));
  }
  SavePng(png, sheet);
}

}  // namespace qm::art
