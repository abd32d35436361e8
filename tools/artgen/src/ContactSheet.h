#pragma once

#include <filesystem>

namespace qm::art {

// Tiles every picture listed in `artDir`'s manifest into one PNG, for looking at them together:
// cards as tall as a cell (130 is the size the tables show them), the rest fitted into cells.
void WriteContactSheet(const std::filesystem::path& artDir, const std::filesystem::path& png,
                       float cellHeight = 130);

}  // namespace qm::art
