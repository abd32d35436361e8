/*
 * Rasterises strings into white textures with SDL_ttf and keeps both the opened faces and the
 * finished rasters for reuse. A lookup in the text cache renders on a miss, taking its face from
 * the font cache, and stamps the entry with the caller's frame number. That stamp decides what
 * eviction and release drop later. Faces can be closed between renders, because a finished raster
 * no longer needs its face.
 */
#include "engine/render/Fonts.h"

#include <algorithm>

#include <cstdlib>
#include <iostream>

#include <SDL2/SDL.h>

namespace qm {

namespace {
// Texts not drawn for this many frames are dropped once the cache grows past its budget.
constexpr size_t kTextBudget = 768;
constexpr uint64_t kStaleFrames = 120;

// The same pixels inside a transparent border of `margin` on every side.
SDL_Surface* WithMargin(SDL_Surface* surface, int margin) {
  SDL_Surface* framed = SDL_CreateRGBSurfaceWithFormat(
      0, surface->w + 2 * margin, surface->h + 2 * margin, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!framed) return nullptr;
  // Copies alpha as it is. Blending onto the clear surface would darken the white of half-covered
  // edge pixels, and CoverageMask::FromWhiteArgb would then give an empty mask.
  SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_NONE);
  SDL_Rect at{margin, margin, surface->w, surface->h};
  SDL_BlitSurface(surface, nullptr, framed, &at);
  return framed;
}

SoftImage PixelsOf(SDL_Surface* surface) {
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return {};
  SoftImage image = SoftImage::FromArgb(static_cast<const uint32_t*>(argb->pixels), argb->w,
                                        argb->h, argb->pitch / 4);
  SDL_FreeSurface(argb);
  return image;
}
}  // namespace

FontCache::FontCache() {
  TTF_Init();
}

FontCache::~FontCache() {
  CloseAll();
  TTF_Quit();
}

// Pointers handed out by Get dangle after this; TextCache asks for its face anew at each render
// and keeps none.
void FontCache::CloseAll() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
}

std::string FontCache::FontDir() {
  if (const char* dir = std::getenv("QM_FONT_DIR")) return dir;
  return "/usr/share/fonts/truetype/dejavu";
}

// The outline is state of the open face, so each outline width gets a handle of its own. A failed
// open is not remembered: the next call tries again, silently.
TTF_Font* FontCache::Get(bool bold, int pixelSize, int outline) {
  auto key = std::make_tuple(bold, pixelSize, outline);
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  std::string file = FontDir() + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
  TTF_Font* font = TTF_OpenFont(file.c_str(), pixelSize);
  if (!font) {
    if (!reported_) std::cerr << "font " << file << " cannot be opened: " << TTF_GetError() << "\n";
    reported_ = true;
    return nullptr;
  }
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  TTF_SetFontOutline(font, outline);
  fonts_[key] = font;
  return font;
}

// Must run while the renderer still lives, which is why RenderContext resets its text cache before
// destroying the renderer.
TextCache::~TextCache() {
  for (auto& [key, entry] : entries_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
}

// The reference survives later insertions, as map nodes stay put, and evictions made for the same
// frame. Empty results are cached too, so a failed text is not retried until its entry is dropped.
const TextCache::Entry& TextCache::Get(const Key& key, uint64_t frame) {
  auto it = entries_.find(key);
  if (it == entries_.end()) {
    if (entries_.size() >= kTextBudget) EvictStale(frame);
    it = entries_.emplace(key, Render(key)).first;
    // A text rendered again after eviction gets a new number, so draws hashed by serial count as
    // changed.
    it->second.serial = ++rendered_;
  }
  it->second.lastUsed = frame;
  return it->second;
}

TextCache::Entry TextCache::Render(const Key& key) {
  Entry entry;
  TTF_Font* font = fonts_.Get(key.bold, key.pixelSize, key.outline);
  if (!font || key.text.empty()) return entry;
  static constexpr int kWrapAlign[] = {TTF_WRAPPED_ALIGN_LEFT, TTF_WRAPPED_ALIGN_CENTER,
                                       TTF_WRAPPED_ALIGN_RIGHT};
  // The alignment stays set on the shared face, so every render sets it again. key.align indexes
  // the table and must be 0, 1 or 2.
  TTF_SetFontWrappedAlign(font, kWrapAlign[key.align]);
  SDL_Color white{255, 255, 255, 255};
  // Wrapped rendering also honours '\n', so it serves multi-line text without a box width.
  bool multiline = key.wrapWidth > 0 || key.text.find('\n') != std::string::npos;
  SDL_Surface* glyphs =
      multiline ? TTF_RenderUTF8_Blended_Wrapped(font, key.text.c_str(), white, key.wrapWidth)
                : TTF_RenderUTF8_Blended(font, key.text.c_str(), white);
  if (!glyphs) return entry;
  SDL_Surface* surface = WithMargin(glyphs, kMargin);
  SDL_FreeSurface(glyphs);
  if (!surface) return entry;
  entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  entry.w = surface->w;
  entry.h = surface->h;
  if (keepPixels_) entry.pixels = PixelsOf(surface);
  if (keepCoverage_ && surface->format->format == SDL_PIXELFORMAT_ARGB8888)
    entry.coverage = CoverageMask::FromWhiteArgb(static_cast<const uint32_t*>(surface->pixels),
                                                 surface->w, surface->h, surface->pitch / 4);
  SDL_FreeSurface(surface);
  if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
  return entry;
}

int TextCache::BalancedWrapWidth(const Key& key) {
  if (key.wrapWidth <= 0 || key.text.empty()) return key.wrapWidth;
  if (auto known = balancedWidths_.find(key); known != balancedWidths_.end()) return known->second;
  // Clearing everything is harmless: widths are returned by value and can be worked out again.
  if (balancedWidths_.size() >= kTextBudget) balancedWidths_.clear();
  int balanced = key.wrapWidth;
  if (TTF_Font* font = fonts_.Get(key.bold, key.pixelSize)) {
    // Counted by the same wrapping that draws the text, so the two cannot disagree.
    const int lineSkip = std::max(1, TTF_FontLineSkip(font));
    auto lines = [&](int width) {
      SDL_Surface* surface =
          TTF_RenderUTF8_Solid_Wrapped(font, key.text.c_str(), {255, 255, 255, 255}, width);
      const int count = surface ? surface->h / lineSkip : 0;
      SDL_FreeSurface(surface);
      return count;
    };
    const int wanted = lines(key.wrapWidth);
    if (wanted > 1) {
      int narrow = key.wrapWidth / 2, wide = key.wrapWidth;  // more lines at narrow, not at wide
      // For a wrapWidth of 300 the bounds start at 150 and 300. If 225 needs no extra line, wide
      // becomes 225, otherwise narrow does; seven or eight rounds close the gap.
      while (wide - narrow > 1) {
        const int middle = (narrow + wide) / 2;
        (lines(middle) > wanted ? narrow : wide) = middle;
      }
      balanced = wide;
    }
  }
  balancedWidths_.emplace(key, balanced);
  return balanced;
}

void TextCache::ReleaseUnseen(uint64_t frame) {
  std::erase_if(entries_, [frame](auto& entry) {
    if (entry.second.lastUsed == frame) return false;
    if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    return true;
  });
}

void TextCache::EvictStale(uint64_t frame) {
  for (auto it = entries_.begin(); it != entries_.end();) {
    // Texts of this frame stay: a caller may still hold them while fetching the next layer.
    bool drawnNow = it->second.lastUsed == frame;
    // At frame 500 an entry last used in 379 is stale, one from 380 is not. Above 3072 entries age
    // stops mattering, and older texts go in key order until the size is back there.
    bool stale = it->second.lastUsed + kStaleFrames < frame;
    if (!drawnNow && (stale || entries_.size() > 4 * kTextBudget)) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace qm
