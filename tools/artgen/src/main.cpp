// artgen: draws the app's pictures and sounds at build time.
//   artgen [--font-dir DIR] <outdir>     writes the art folder and its manifest
//   artgen --sheet <outdir> <png> [cell] tiles the written pictures into one contact sheet
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "ContactSheet.h"
#include "Generate.h"
#include "engine/core/Random.h"

namespace {

constexpr const char* kDefaultFontDir = "/usr/share/fonts/truetype/dejavu";
// Fixed so that every build draws identical files.
constexpr uint64_t kArtSeed = 0x5155494C4Cull;

int Usage() {
  std::fprintf(stderr,
               "usage: artgen [--font-dir DIR] <outdir>\n"
               "       artgen --sheet <outdir> <png> [cell-height]\n");
  return 2;
}

int Run(const std::vector<std::string>& args) {
  if ((args.size() == 3 || args.size() == 4) && args[0] == "--sheet") {
    float cellHeight = args.size() == 4 ? std::stof(args[3]) : 130.0f;
    if (cellHeight < 16 || cellHeight > 1024) return Usage();
    qm::art::WriteContactSheet(args[1], args[2], cellHeight);
    return 0;
  }
  std::string fontDir = kDefaultFontDir;
  std::string outDir;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--font-dir" && i + 1 < args.size()) {
      fontDir = args[++i];
    } else if (outDir.empty() && !args[i].starts_with("--")) {
      outDir = args[i];
    } else {
      return Usage();
    }
  }
  if (outDir.empty()) return Usage();
  qm::Random::Seed(kArtSeed);
  qm::art::FontBook fonts(fontDir);
  qm::art::ArtWriter out(outDir);
  qm::art::GenerateAll(fonts, out);
  std::printf("artgen: wrote %zu files to %s\n", out.Written().size(), outDir.c_str());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    return Run(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    std::fprintf(stderr, "artgen: error: %s\n", error.what());
    return 1;
  }
}
