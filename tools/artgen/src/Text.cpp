/*
 * Turns strings into coverage masks with SDL_ttf and places them on a canvas. FontBook opens fonts
 * on demand and keeps them until it is destroyed. TextMask renders a string at its natural size,
 * then centres, squeezes and places it in a canvas-sized mask, which DrawText fills with a paint.
 * Failures from the font library are thrown as exceptions.
 */
#include "Text.h"

#include <stdexcept>

namespace qm::art {
namespace {

const char* FileOf(Face face) {
  switch (face) {
    case Face::Sans:
      return "DejaVuSans.ttf";
    case Face::SansBold:
      return "DejaVuSans-Bold.ttf";
    case Face::SansCondensedBold:
      return "DejaVuSansCondensed-Bold.ttf";
    case Face::SerifBold:
      return "DejaVuSerif-Bold.ttf";
    case Face::SerifCondensedBold:
      return "DejaVuSerifCondensed-Bold.ttf";
  }
  throw std::logic_error("unknown font face");
}

constexpr Face kAllFaces[] = {Face::Sans, Face::SansBold, Face::SansCondensedBold, Face::SerifBold,
                              Face::SerifCondensedBold};

}  // namespace

FontBook::FontBook(std::filesystem::path directory) : directory_(std::move(directory)) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0) {
    throw std::runtime_error(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  }
  // Checking every face up front makes a missing font fail here rather than midway through
  // drawing.
  for (Face face : kAllFaces) {
    auto path = directory_ / FileOf(face);
    if (!std::filesystem::is_regular_file(path)) {
      throw std::runtime_error("font missing: " + path.string());
    }
  }
}

FontBook::~FontBook() {
  // Fonts have to be closed while SDL_ttf is still running.
  for (auto& [key, font] : open_) TTF_CloseFont(font);
  TTF_Quit();
}

// Keeps one font per face and size. The book owns the returned pointer, so callers must not close
// it.
TTF_Font* FontBook::Open(Face face, int size) {
  auto key = std::make_pair(face, size);
  if (auto found = open_.find(key); found != open_.end()) return found->second;
  auto path = directory_ / FileOf(face);
  TTF_Font* font = TTF_OpenFont(path.c_str(), size);
  if (font == nullptr) {
    throw std::runtime_error("cannot open font " + path.string() + ": " + TTF_GetError());
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  open_[key] = font;
  return font;
}

Mask FontBook::Render(Face face, int size, const std::string& text) {
  // The text is rendered white because only its alpha, the glyph coverage, is used.
  SDL_Surface* rendered =
      TTF_RenderUTF8_Blended(Open(face, size), text.c_str(), {255, 255, 255, 255});
  if (rendered == nullptr) {
    throw std::runtime_error("cannot render text \"" + text + "\": " + TTF_GetError());
  }
  // RGBA32 fixes the byte order in memory on any platform, so alpha is the fourth byte of a pixel.
  SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
  // Freed before the check, so a failed conversion doesn't leak it.
  SDL_FreeSurface(rendered);
  if (surface == nullptr) throw std::runtime_error(std::string("text surface: ") + SDL_GetError());
  Mask mask(surface->w, surface->h);
  for (int y = 0; y < surface->h; ++y) {
    // Rows are stepped by pitch, as they may be padded beyond the visible width.
    const auto* row = static_cast<const uint8_t*>(surface->pixels) + y * surface->pitch;
    for (int x = 0; x < surface->w; ++x) mask.At(x, y) = row[x * 4 + 3] / 255.0f;
  }
  SDL_FreeSurface(surface);
  return mask;
}

Mask TextMask(FontBook& fonts, const TextStyle& style, const std::string& text, Vec2 center,
              int width, int height, const Affine& place) {
  Mask glyphs = fonts.Render(style.face, style.size, text);
  // Centring uses the visible ink, not the surface, whose margins depend on the font.
  Rect ink = glyphs.InkBounds();
  Mask out(width, height);
  // Text without ink, such as spaces, has no width to divide by.
  if (ink.IsEmpty()) return out;
  // Text is narrowed but not widened: ink 120 wide with a limit of 90 gives 0.75, while 60 stays
  // at 1. A limit of 0 means none.
  float squeeze = style.maxWidth > 0 ? std::min(1.0f, style.maxWidth / ink.Width()) : 1.0f;
  Affine glyphsToCanvas = Affine::Translate(ink.Center() * -1.0f)
                              .Then(Affine::Scale(squeeze, 1))
                              .Then(Affine::Translate(center))
                              .Then(place);
  Canvas scratch(width, height);
  scratch.FillMask(glyphs, glyphsToCanvas, Solid(kWhite));
  return scratch.Alpha();
}

void DrawText(Canvas& canvas, FontBook& fonts, const TextStyle& style, const std::string& text,
              Vec2 center, const Paint& paint, const Affine& place) {
  Mask mask = TextMask(fonts, style, text, center, canvas.Width(), canvas.Height(), place);
  // The mask already lies in canvas coordinates, so it needs no further transform.
  canvas.FillMask(mask, Affine{}, paint);
}

}  // namespace qm::art
