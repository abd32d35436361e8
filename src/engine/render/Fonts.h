#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <tuple>

#include <SDL2/SDL_ttf.h>

#include "engine/render/CoverageBlit.h"
#include "engine/render/SoftwareBlit.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qm {

// The DejaVu faces by (bold, pixel size, outline), opened once each.
class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  // Null when the font file cannot be opened (the error is logged once).
  TTF_Font* Get(bool bold, int pixelSize, int outline = 0);
  // Closes every face; each opens again when next asked for.
  void CloseAll();
  // The folder of DejaVuSans.ttf; QM_FONT_DIR overrides the system one.
  static std::string FontDir();

 private:
  std::map<std::tuple<bool, int, int>, TTF_Font*> fonts_;
  bool reported_ = false;
};

// Rendered text as white textures, tinted at draw time, so each string is rasterised once. A
// cache that keeps pixels also holds each text as a SoftImage, for drawing it turned in software;
// one that keeps coverage holds its ink, for blending it tinted in software.
class TextCache {
 public:
  // Clear pixels around every rendered text: a draw a fraction of a pixel off, or the smoothing
  // of a turned draw, then eats into nothing rather than into the glyphs at the ends.
  static constexpr int kMargin = 1;

  struct Key {
    std::string text;
    bool bold;
    int pixelSize;
    int outline;
    int wrapWidth;  // 0: one line per '\n'
    int align;
    // Spelled out: the browser build's standard library has no <=> for strings.
    bool operator<(const Key& other) const {
      return std::tie(text, bold, pixelSize, outline, wrapWidth, align) <
             std::tie(other.text, other.bold, other.pixelSize, other.outline, other.wrapWidth,
                      other.align);
    }
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    SoftImage pixels;       // only when the cache keeps pixels
    CoverageMask coverage;  // only when the cache keeps coverage
    int w = 0, h = 0;       // kMargin included on every side
    uint64_t lastUsed = 0;
    uint64_t serial = 0;  // tells this raster from any other the cache made
  };

  TextCache(SDL_Renderer* renderer, FontCache& fonts, bool keepPixels = false,
            bool keepCoverage = false)
      : renderer_(renderer), fonts_(fonts), keepPixels_(keepPixels), keepCoverage_(keepCoverage) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  // The texture of this text (null texture for empty text or a missing font).
  const Entry& Get(const Key& key, uint64_t frame);
  // The narrowest wrap width at which the text takes no more lines than at key.wrapWidth: its
  // lines come out about even, and a last word never stands alone. Worked out once per text.
  int BalancedWrapWidth(const Key& key);
  size_t size() const { return entries_.size(); }
  // Drops every text not drawn in `frame`.
  void ReleaseUnseen(uint64_t frame);

 private:
  Entry Render(const Key& key);
  void EvictStale(uint64_t frame);

  SDL_Renderer* renderer_;
  FontCache& fonts_;
  bool keepPixels_;
  bool keepCoverage_;
  std::map<Key, Entry> entries_;
  std::map<Key, int> balancedWidths_;
  uint64_t rendered_ = 0;
};

}  // namespace qm
