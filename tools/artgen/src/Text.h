#pragma once

#include <SDL2/SDL_ttf.h>

#include <filesystem>
#include <map>
#include <string>

#include "Canvas.h"

namespace qm::art {

enum class Face { Sans, SansBold, SansCondensedBold, SerifBold, SerifCondensedBold };

struct TextStyle {
  Face face = Face::SansBold;
  int size = 24;  // pixels per em
  // When the ink is wider than this, it is squeezed horizontally to fit (0: never).
  float maxWidth = 0;
};

// The DejaVu faces, opened on demand per size. Construction checks that every face exists, so a
// missing font stops the generator before it writes anything.
class FontBook {
 public:
  explicit FontBook(std::filesystem::path directory);
  ~FontBook();
  FontBook(const FontBook&) = delete;
  FontBook& operator=(const FontBook&) = delete;

  // The text's coverage, as wide and tall as the font's line box.
  Mask Render(Face face, int size, const std::string& text);

 private:
  TTF_Font* Open(Face face, int size);

  std::filesystem::path directory_;
  std::map<std::pair<Face, int>, TTF_Font*> open_;
};

// A canvas-sized mask of `text` whose ink is centred on `center`, then moved by `place`.
Mask TextMask(FontBook& fonts, const TextStyle& style, const std::string& text, Vec2 center,
              int width, int height, const Affine& place = {});
void DrawText(Canvas& canvas, FontBook& fonts, const TextStyle& style, const std::string& text,
              Vec2 center, const Paint& paint, const Affine& place = {});

}  // namespace qm::art
