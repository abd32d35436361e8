#include "engine/render/RenderContext.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/render/Fonts.h"
#include "engine/resources/ImageIO.h"
#include "engine/resources/PictureShrink.h"

namespace qm {

namespace {

constexpr float kDegreesPerRadian = 57.29577951308232f;
constexpr int kMaxShapeSide = 4096;
constexpr int kMaxTextPixels = 512;  // the largest font size text is rasterised at
// Picture textures of pictures that no longer exist are released every so many frames.
constexpr uint64_t kSweepEveryFrames = 300;
// Shrunk picture copies kept for a software renderer before the unseen ones are dropped.
constexpr size_t kMaxShrunkCopies = 96;
// Pictures larger than this are left to SDL when drawn tinted, rather than kept twice.
constexpr int64_t kMaxStraightPixels = 256 * 256;
// Past this share of the canvas a retained frame is drawn whole, in one pass.
constexpr int64_t kWholeFrameQuarters = 3;
constexpr PixelBox kCanvasBox{0, 0, kCanvasWidth, kCanvasHeight};

Uint8 ToByte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}

// The colour and blend of the renderer's next fill or clear.
void SetDrawColor(SDL_Renderer* renderer, SDL_BlendMode blend, Color color, float alpha) {
  SDL_SetRenderDrawBlendMode(renderer, blend);
  SDL_SetRenderDrawColor(renderer, ToByte(color.r), ToByte(color.g), ToByte(color.b),
                         ToByte(alpha));
}

// Signed distance from p to a rounded rectangle of half extent `half` and corner radius r.
float RoundedRectDistance(float px, float py, float halfW, float halfH, float r) {
  float qx = std::fabs(px) - halfW + r, qy = std::fabs(py) - halfH + r;
  float outside = std::hypot(std::max(qx, 0.f), std::max(qy, 0.f));
  return outside + std::min(std::max(qx, qy), 0.f) - r;
}

float SmoothStep(float edge0, float edge1, float x) {
  float t = std::clamp((x - edge0) / (edge1 - edge0), 0.f, 1.f);
  return t * t * (3 - 2 * t);
}

// The pieces of an affine transform that SDL_RenderCopyEx can express.
struct Placement {
  SDL_FRect dst;
  double angle;
  SDL_RendererFlip flip;
};

// Drawn by a plain stretched copy: turned by less than a pixel's worth and not mirrored.
bool Upright(const Affine& world) {
  return std::fabs(std::atan2(world.b, world.a) * kDegreesPerRadian) < 0.01f &&
         world.a * world.d - world.b * world.c >= 0;
}

bool Place(const Affine& world, Vec2 size, Placement& out) {
  float sx = std::hypot(world.a, world.b);
  if (sx < 1e-6f) return false;
  float sy = (world.a * world.d - world.b * world.c) / sx;
  out.flip = sy < 0 ? SDL_FLIP_VERTICAL : SDL_FLIP_NONE;
  float w = size.x * sx, h = size.y * std::fabs(sy);
  if (w <= 0 || h <= 0) return false;
  out.dst = {world.tx - w / 2, world.ty - h / 2, w, h};
  out.angle = std::atan2(world.b, world.a) * kDegreesPerRadian;
  return true;
}

// The cache entry of this picture under `key`; an entry left by a dead picture at the same
// address is dropped first.
template <class Map, class Key>
auto& FreshEntry(Map& map, const Key& key, const PicturePtr& picture, uint64_t& serials) {
  auto it = map.find(key);
  if (it != map.end() && it->second.picture.lock() != picture) {
    if (it->second.texture) SDL_DestroyTexture(it->second.texture);
    map.erase(it);
    it = map.end();
  }
  if (it == map.end()) {
    it = map.emplace(key, typename Map::mapped_type{}).first;
    it->second.picture = picture;
    it->second.serial = ++serials;
  }
  return it->second;
}

bool AllOpaque(const std::vector<uint32_t>& argb) {
  return std::all_of(argb.begin(), argb.end(), [](uint32_t p) { return (p >> 24) == 0xFF; });
}

void RgbaToArgb(std::vector<uint32_t>& words) {
  std::transform(words.begin(), words.end(), words.begin(),
                 [](uint32_t rgba) { return (rgba >> 8) | (rgba << 24); });
}

std::vector<uint32_t> ArgbOf(const Picture& picture) {
  std::vector<uint32_t> argb = picture.pixels();
  RgbaToArgb(argb);
  return argb;
}

bool IsSoftware(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Drops the entries (and their textures) that `frame` did not draw.
template <class Map>
void EraseNotDrawnIn(Map& map, uint64_t frame) {
  std::erase_if(map, [frame](auto& entry) {
    if (entry.second.lastDrawn == frame) return false;
    if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    return true;
  });
}

Affine Shifted(const Affine& world, Vec2 offset) {
  return world * Affine::TRS(offset, 0, {1, 1});
}

int PixelFloor(float v) {
  return int(std::floor(std::clamp(v, -65536.f, 65536.f)));
}

int PixelCeil(float v) {
  return int(std::ceil(std::clamp(v, -65536.f, 65536.f)));
}

// FNV-1a, for telling draws and frames apart by the bytes that decide their pixels.
constexpr uint64_t kHashSeed = 14695981039346656037ull;

void HashRaw(uint64_t& hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
}

template <class... Values>
void HashBytes(uint64_t& hash, const Values&... values) {
  (HashRaw(hash, &values, sizeof(values)), ...);
}

}  // namespace

RenderContext::RenderContext(SDL_Renderer* renderer) : RenderContext(renderer, nullptr) {}

RenderContext::RenderContext(SDL_Renderer* renderer, SDL_Surface* surface)
    : renderer_(renderer),
      surface_(surface),
      software_(IsSoftware(renderer)),
      fonts_(std::make_unique<FontCache>()),
      texts_(std::make_unique<TextCache>(renderer, *fonts_, /*keepPixels=*/surface != nullptr,
                                         /*keepCoverage=*/software_)) {
  const uint32_t white = 0xFFFFFFFF;
  if (surface_) whitePixels_ = SoftImage::FromArgb(&white, 1, 1, 1);
}

std::unique_ptr<RenderContext> RenderContext::CreateHeadless(std::string& error) {
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormat(0, kCanvasWidth, kCanvasHeight, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) {
    error = std::string("cannot create the canvas surface: ") + SDL_GetError();
    return nullptr;
  }
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  if (!renderer) {
    error = std::string("cannot create the software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return nullptr;
  }
  return std::unique_ptr<RenderContext>(new RenderContext(renderer, surface));
}

RenderContext::~RenderContext() {
  texts_.reset();
  for (auto& [key, entry] : pictures_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  ReleaseShrunk();
  for (auto& [key, shape] : shapes_)
    if (shape.texture) SDL_DestroyTexture(shape.texture);
  if (white_) SDL_DestroyTexture(white_);
  if (surface_) {
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
  }
}

void RenderContext::BeginFrame(Color clear) {
  ++frame_;
  if (frame_ % kSweepEveryFrames == 0) SweepDeadPictures();
  // Between frames, when no kept draw still points at a copy. An animation leaves a copy at every
  // size it passed through: past a number of copies, those the last frame did not draw go.
  if (shrunk_.size() >= kMaxShrunkCopies) DropShrunkNotDrawnIn(frame_ - 1);
  ResetStacks();
  rendererClipKnown_ = false;  // a change of target may have reset it
  SetRendererClip(false, {});
  canvas_ = CanvasSurface();
  canvasHasAlpha_ = canvas_ && canvas_->format->format == SDL_PIXELFORMAT_ARGB8888;
  recording_ = retained_ && canvas_;
  if (!recording_) {
    lastFrameKept_ = false;
    ClearCanvas(clear);
    return;
  }
  clear_ = clear;
  commands_.clear();
  footprints_.clear();
  // The clear colour goes first, as a draw over the whole canvas.
  DrawFootprint cleared{kHashSeed, kCanvasBox, true};
  HashBytes(cleared.hash, clear);
  footprints_.push_back(cleared);
}

Vec2 RenderContext::ResetStacks() {
  opacity_.assign(1, 1.f);
  clips_.assign(1, CanvasRect::Full());
  Vec2 scale{1, 1};
  SDL_RenderGetScale(renderer_, &scale.x, &scale.y);
  pixelScale_ = std::max(scale.y, 0.01f);
  return scale;
}

void RenderContext::ClearCanvas(Color clear) {
  SetDrawColor(renderer_, SDL_BLENDMODE_NONE, clear, clear.a);
  SDL_RenderClear(renderer_);
}

void RenderContext::EndFrame() {
  if (recording_) DrawRetained();
  recording_ = false;
}

void RenderContext::setRetainedFrames(bool on) {
  retained_ = on;
  lastFrameKept_ = false;
  lastRedrawnPixels_ = -1;
}

SDL_Surface* RenderContext::CanvasSurface() const {
  if (!software_ || SDL_GetRenderTarget(renderer_)) return nullptr;
  float scaleX = 0, scaleY = 0;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  if (scaleX != 1 || scaleY != 1 || viewport.x != 0 || viewport.y != 0 ||
      viewport.w != kCanvasWidth || viewport.h != kCanvasHeight || w != kCanvasWidth ||
      h != kCanvasHeight)
    return nullptr;
  // A window's software renderer draws into the window's surface.
  SDL_Surface* surface = surface_;
  if (!surface) surface = SDL_GetWindowSurface(SDL_RenderGetWindow(renderer_));
  if (!surface || surface->w != kCanvasWidth || surface->h != kCanvasHeight) return nullptr;
  const Uint32 format = surface->format->format;
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ? surface : nullptr;
}

void RenderContext::DrawRetained() {
  std::vector<PixelBox> damage(1, kCanvasBox);
  if (lastFrameKept_) damage = DamageBetween(lastFootprints_, footprints_);
  JoinBoxesDrawnWholeIn(damage);
  int64_t area = 0;
  for (PixelBox& box : damage) {
    box = IntersectionOf(box, kCanvasBox);
    area += AreaOf(box);
  }
  if (area * 4 > AreaOf(kCanvasBox) * kWholeFrameQuarters) {
    SetRendererClip(false, {});
    ClearCanvas(clear_);
    for (const DrawCommand& command : commands_) Execute(command, nullptr);
    area = AreaOf(kCanvasBox);
  } else {
    for (const PixelBox& box : damage) {
      if (IsEmpty(box)) continue;
      SetRendererClip(true, box);
      const SDL_Rect rect{box.left, box.top, box.right - box.left, box.bottom - box.top};
      SetDrawColor(renderer_, SDL_BLENDMODE_NONE, clear_, clear_.a);
      SDL_RenderFillRect(renderer_, &rect);
      // footprints_ starts with the clear colour, then one per command.
      for (size_t i = 0; i < commands_.size(); ++i) {
        const PixelBox& reach = footprints_[i + 1].bounds;
        if (IsEmpty(IntersectionOf(reach, box))) continue;
        if (commands_[i].drawnWhole) {
          ExecuteWholeWithin(commands_[i], reach, box);
        } else {
          Execute(commands_[i], &box);
        }
      }
    }
  }
  lastRedrawnPixels_ = area;
  lastFootprints_.swap(footprints_);
  lastFrameKept_ = true;
  commands_.clear();
}

// Each box a draw that is drawn whole meets draws it whole again; boxes that meet the same such
// draw become one where that costs fewer pixels (two hints bobbing over one stretched table).
void RenderContext::JoinBoxesDrawnWholeIn(std::vector<PixelBox>& boxes) const {
  for (size_t i = 0; i < commands_.size() && boxes.size() > 1; ++i) {
    if (!commands_[i].drawnWhole) continue;
    const PixelBox& reach = footprints_[i + 1].bounds;
    auto meets = [&](const PixelBox& box) { return !IsEmpty(IntersectionOf(box, reach)); };
    auto first = std::find_if(boxes.begin(), boxes.end(), meets);
    if (first == boxes.end()) continue;
    for (auto other = std::next(first); other != boxes.end();) {
      const PixelBox joined = UnionOf(*first, *other);
      if (meets(*other) && AreaOf(joined) < AreaOf(*first) + AreaOf(*other) + AreaOf(reach)) {
        *first = joined;
        other = boxes.erase(other);
      } else {
        ++other;
      }
    }
  }
}

// Drawn clipped to the box, such a draw would sample other pixels of its picture than it does
// drawn whole: it is drawn whole, and the pixels it reaches outside the box get back what they
// showed, which the frame drawn again leaves as they are.
void RenderContext::ExecuteWholeWithin(const DrawCommand& command, const PixelBox& reach,
                                       const PixelBox& box) {
  const PixelBox around = IntersectionOf(reach, kCanvasBox);
  if (IsEmpty(around)) return;
  const int width = around.right - around.left;
  auto row = [&](int y) {
    return static_cast<uint32_t*>(canvas_->pixels) + size_t(y) * size_t(canvas_->pitch / 4) +
           size_t(around.left);
  };
  SDL_RenderFlush(renderer_);
  keptAround_.resize(size_t(width) * size_t(around.bottom - around.top));
  for (int y = around.top; y < around.bottom; ++y)
    std::copy_n(row(y), width, keptAround_.begin() + ptrdiff_t(y - around.top) * width);
  Execute(command, nullptr);
  SDL_RenderFlush(renderer_);
  const int inLeft = std::clamp(box.left, around.left, around.right) - around.left;
  const int inRight = std::clamp(box.right, around.left, around.right) - around.left;
  for (int y = around.top; y < around.bottom; ++y) {
    const uint32_t* kept = keptAround_.data() + ptrdiff_t(y - around.top) * width;
    uint32_t* at = row(y);
    if (y < box.top || y >= box.bottom) {
      std::copy_n(kept, width, at);
    } else {
      std::copy_n(kept, inLeft, at);
      std::copy(kept + inRight, kept + width, at + inRight);
    }
  }
}

void RenderContext::BeginDigest(Color clear) {
  digesting_ = true;
  digest_ = kHashSeed;
  const Vec2 scale = ResetStacks();
  Digest(clear, scale.x, scale.y);
}

uint64_t RenderContext::EndDigest() {
  digesting_ = false;
  return digest_;
}

template <class... Values>
void RenderContext::Digest(const Values&... values) {
  const CanvasRect& c = clip();
  const float state[5] = {opacity(), c.x, c.y, c.w, c.h};
  HashBytes(digest_, values..., state);
}

void RenderContext::PushOpacity(float factor) {
  opacity_.push_back(opacity() * std::clamp(factor, 0.f, 1.f));
}

void RenderContext::PopOpacity() {
  if (opacity_.size() > 1) opacity_.pop_back();
}

void RenderContext::PushClip(const CanvasRect& rect) {
  clips_.push_back(clip().Intersect(rect));
}

void RenderContext::PopClip() {
  if (clips_.size() > 1) clips_.pop_back();
}

void RenderContext::SetRendererClip(bool clipped, const PixelBox& box) {
  const bool same =
      !clipped || (box.left == rendererClip_.left && box.top == rendererClip_.top &&
                   box.right == rendererClip_.right && box.bottom == rendererClip_.bottom);
  if (rendererClipKnown_ && clipped == rendererClipped_ && same) return;
  const SDL_Rect rect{box.left, box.top, box.right - box.left, box.bottom - box.top};
  SDL_RenderSetClipRect(renderer_, clipped ? &rect : nullptr);
  rendererClipKnown_ = true;
  rendererClipped_ = clipped;
  rendererClip_ = box;
}

RenderContext::DrawCommand RenderContext::CommandHere(DrawCommand::Kind kind, const Affine& world,
                                                      Vec2 size, Color color, float alpha) const {
  DrawCommand command;
  command.kind = kind;
  command.world = world;
  command.size = size;
  command.color = color;
  command.alpha = alpha;
  command.clipped = clips_.size() > 1;
  if (command.clipped) {
    const CanvasRect& c = clip();
    command.clip = {PixelFloor(c.x), PixelFloor(c.y), PixelCeil(c.x + c.w), PixelCeil(c.y + c.h)};
  }
  return command;
}

void RenderContext::Submit(const DrawCommand& command, Source source) {
  if (!recording_) {
    Execute(command, nullptr);
    return;
  }
  footprints_.push_back(FootprintOf(command, source));
  commands_.push_back(command);
  commands_.back().drawnWhole = SamplesFromItsClip(command);
}

bool RenderContext::SamplesFromItsClip(const DrawCommand& command) {
  // Stretched and turned draws sample from where a clip cuts them (the software blit steps its
  // samples from the first pixel drawn).
  if (command.kind == DrawCommand::Kind::Fill) return false;
  Placement p;
  int w = 0, h = 0;
  if (command.kind == DrawCommand::Kind::Copy && Place(command.world, command.size, p) &&
      SDL_QueryTexture(command.texture, nullptr, nullptr, &w, &h) == 0)
    return p.dst.w != float(w) || p.dst.h != float(h);
  return true;
}

DrawFootprint RenderContext::FootprintOf(const DrawCommand& command, Source source) const {
  DrawFootprint footprint;
  footprint.hash = kHashSeed;
  HashBytes(footprint.hash, command.kind, source.kind, source.serial, command.world, command.size,
            command.color, command.alpha, command.copy, command.clipped);
  if (command.clipped) HashBytes(footprint.hash, command.clip);
  // A pixel of margin: edges that are smoothed or rounded may reach into it.
  const CanvasRect r = BoundsOf(command.world, command.size);
  footprint.bounds = IntersectionOf({PixelFloor(r.x) - 1, PixelFloor(r.y) - 1,
                                     PixelCeil(r.x + r.w) + 1, PixelCeil(r.y + r.h) + 1},
                                    command.clipped ? command.clip : kCanvasBox);
  // Every draw is exact inside any box: those that are not when clipped are drawn whole (see
  // ExecuteWholeWithin).
  footprint.clipExact = true;
  return footprint;
}

RenderContext::OwnBlend RenderContext::OwnBlendFor(const DrawCommand& command, float w, float h,
                                                   TintBytes tint) const {
  // Untinted blends take SDL's own quick path, with its own rounding: those stay with SDL.
  const bool tinted = tint.r != 255 || tint.g != 255 || tint.b != 255 || tint.a != 255;
  if (!coverageBlits_ || !canvas_ || command.copy || !tinted) return OwnBlend::None;
  if (const CoverageMask* mask = command.coverage;
      mask && w == float(mask->width()) && h == float(mask->height()))
    return OwnBlend::Coverage;
  if (const ArgbPixels* own = command.straight;
      own && w == float(own->width) && h == float(own->height))
    return OwnBlend::Picture;
  return OwnBlend::None;
}

void RenderContext::Execute(const DrawCommand& command, const PixelBox* within) {
  bool clipped = command.clipped;
  PixelBox clip = clipped ? command.clip : kCanvasBox;
  if (within) {
    clip = IntersectionOf(clip, *within);
    clipped = true;
    if (IsEmpty(clip)) return;
  }
  if (command.kind == DrawCommand::Kind::SoftBlit) {
    BlitToSurface(command, clip);
    return;
  }
  SetRendererClip(clipped, clip);
  const Color& color = command.color;
  if (command.kind == DrawCommand::Kind::Fill) {
    const Affine& world = command.world;
    float w = command.size.x * std::fabs(world.a), h = command.size.y * std::fabs(world.d);
    SDL_FRect rect{world.tx - w / 2, world.ty - h / 2, w, h};
    SetDrawColor(renderer_, SDL_BLENDMODE_BLEND, color, command.alpha);
    SDL_RenderFillRectF(renderer_, &rect);
    return;
  }
  const TintBytes tint{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(command.alpha)};
  Placement p;
  const bool placed =
      command.kind == DrawCommand::Kind::Copy && Place(command.world, command.size, p);
  if (placed && command.wholePixels) {
    // A GPU samples text rasters nearest: half a pixel off, columns would drop or double. The
    // software renderer cuts the fraction off the same way.
    p.dst.x = std::trunc(p.dst.x * pixelScale_) / pixelScale_;
    p.dst.y = std::trunc(p.dst.y * pixelScale_) / pixelScale_;
  }
  if (const OwnBlend own = placed ? OwnBlendFor(command, p.dst.w, p.dst.h, tint) : OwnBlend::None;
      own != OwnBlend::None) {
    SDL_RenderFlush(renderer_);  // whatever the renderer still holds lands underneath
    SoftTarget target{static_cast<uint32_t*>(canvas_->pixels), canvas_->w, canvas_->h,
                      canvas_->pitch / 4};
    // The renderer puts a copy on the whole pixels its corner's coordinates truncate to.
    const int x = int(p.dst.x), y = int(p.dst.y);
    if (own == OwnBlend::Coverage) {
      BlendTintedCoverage(target, canvasHasAlpha_, *command.coverage, x, y, tint, clip);
    } else {
      BlendTintedPicture(target, canvasHasAlpha_, *command.straight, x, y, tint, clip);
    }
    return;
  }
  SDL_Texture* texture = command.texture;
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  SDL_SetTextureBlendMode(texture, command.copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  if (placed) {
    SDL_RenderCopyF(renderer_, texture, nullptr, &p.dst);
  } else if (command.kind == DrawCommand::Kind::Turned) {
    DrawTransformed(texture, command.world, command.size, color, command.alpha);
  }
}

bool RenderContext::BlitsTurned(const Affine& world) const {
  return surface_ && !Upright(world);
}

void RenderContext::DrawTexture(const Drawable& drawn, const Affine& world, Vec2 size,
                                Color color) {
  float alpha = color.a * opacity();
  if (alpha <= 0.f) return;
  if (BoundsOf(world, size).Intersect(clip()).empty()) return;
  if (drawn.pixels && BlitsTurned(world)) {
    DrawCommand command = CommandHere(DrawCommand::Kind::SoftBlit, world, size, color, alpha);
    command.pixels = drawn.pixels;
    Submit(command, drawn.source);
    return;
  }
  Placement p;
  if (!drawn.texture || !Place(world, size, p)) return;
  DrawCommand command =
      CommandHere(Upright(world) ? DrawCommand::Kind::Copy : DrawCommand::Kind::Turned, world, size,
                  color, alpha);
  command.texture = drawn.texture;
  command.wholePixels = drawn.wholePixels;
  command.coverage = drawn.coverage && !drawn.coverage->empty() ? drawn.coverage : nullptr;
  command.straight = drawn.straight;
  command.copy = drawn.opaque && opaqueCopies_ && ToByte(alpha) == 255;
  Submit(command, drawn.source);
}

// SDL's software renderer maps textured triangles slowly, so on the owned surface turned draws
// go straight into its pixels. The surface is the canvas itself, pixel for pixel.
void RenderContext::BlitToSurface(const DrawCommand& command, PixelBox box) {
  SDL_RenderFlush(renderer_);  // whatever the renderer still holds lands underneath
  SoftTarget target{static_cast<uint32_t*>(surface_->pixels), surface_->w, surface_->h,
                    surface_->pitch / 4};
  const Color& c = command.color;
  BlitTransformed(target, *command.pixels, command.world, command.size,
                  {c.r, c.g, c.b, command.alpha}, box);
}

// Turned or mirrored: two textured triangles carry the full transform (also skew), which the
// software renderer maps far faster than it rotates whole surfaces.
void RenderContext::DrawTransformed(SDL_Texture* texture, const Affine& world, Vec2 size,
                                    Color color, float alpha) {
  SDL_SetTextureColorMod(texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(texture, 255);
  SDL_Color tint{ToByte(color.r), ToByte(color.g), ToByte(color.b), ToByte(alpha)};
  Vec2 h = size * 0.5f;
  const Vec2 corners[4] = {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}};
  const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  SDL_Vertex vertices[4];
  for (int i = 0; i < 4; ++i) {
    Vec2 at = world.Apply(corners[i]);
    vertices[i] = {{at.x, at.y}, tint, uv[i]};
  }
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, texture, vertices, 4, kIndices, 6);
}

SDL_Texture* RenderContext::MakeTexture(const uint32_t* argb, int w, int h) {
  SDL_Texture* texture =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!texture) return nullptr;
  SDL_UpdateTexture(texture, nullptr, argb, w * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

RenderContext::PictureTexture& RenderContext::PictureEntry(const PicturePtr& picture) {
  return FreshEntry(pictures_, picture.get(), picture, nextSerial_);
}

RenderContext::PictureTexture& RenderContext::ShrunkEntry(const PicturePtr& picture, int w, int h) {
  return FreshEntry(shrunk_, ShrunkKey{picture.get(), w, h}, picture, nextSerial_);
}

RenderContext::PictureTexture& RenderContext::PictureUpload(const PicturePtr& picture) {
  PictureTexture& entry = PictureEntry(picture);
  if (!entry.texture) {
    // The texture holds the pixels from now on and the file gives them again should they be
    // needed, so they are handed over rather than copied. A software renderer may still make
    // copies from them (shrunk, or for tinted blends); it lets go of them when the window rests.
    std::vector<uint32_t> argb = software_ ? picture->pixels() : picture->TakePixels();
    RgbaToArgb(argb);
    entry.texture = MakeTexture(argb.data(), picture->width(), picture->height());
    if (entry.texture) SDL_SetTextureScaleMode(entry.texture, SDL_ScaleModeLinear);
    entry.opaque = AllOpaque(argb);
  }
  return entry;
}

RenderContext::PictureTexture* RenderContext::ShrunkUpload(const PicturePtr& picture, int w,
                                                           int h) {
  PictureTexture& entry = ShrunkEntry(picture, w, h);
  entry.lastDrawn = frame_;
  if (!entry.texture) {
    const std::vector<uint32_t> argb = AreaAverage(*picture, w, h, PixelOrder::Argb);
    entry.texture = MakeTexture(argb.data(), w, h);
    entry.opaque = AllOpaque(argb);
  }
  return entry.texture ? &entry : nullptr;
}

const RenderContext::PictureTexture& RenderContext::PixelsFor(const PicturePtr& picture) {
  PictureTexture& entry = PictureEntry(picture);
  if (entry.pixels.empty())
    entry.pixels = SoftImage::FromRgba(picture->pixels(), picture->width(), picture->height());
  return entry;
}

const RenderContext::PictureTexture& RenderContext::ShrunkPixelsFor(const PicturePtr& picture,
                                                                    int w, int h) {
  PictureTexture& entry = ShrunkEntry(picture, w, h);
  entry.lastDrawn = frame_;
  if (entry.pixels.empty())
    entry.pixels =
        SoftImage::FromArgb(AreaAverage(*picture, w, h, PixelOrder::Argb).data(), w, h, w);
  return entry;
}

void RenderContext::DropShrunkNotDrawnIn(uint64_t frame) {
  EraseNotDrawnIn(shrunk_, frame);
}

void RenderContext::ReleaseShrunk() {
  for (auto& [key, entry] : shrunk_)
    if (entry.texture) SDL_DestroyTexture(entry.texture);
  shrunk_.clear();
}

void RenderContext::SweepDeadPictures() {
  auto dead = [](auto& entry) {
    if (!entry.second.picture.expired()) return false;
    if (entry.second.texture) SDL_DestroyTexture(entry.second.texture);
    return true;
  };
  std::erase_if(shrunk_, dead);
  std::erase_if(pictures_, dead);
}

bool RenderContext::ReleaseUnseen() {
  if (releasedAt_ == frame_) return false;
  releasedAt_ = frame_;
  ReleaseAllBut(frame_);
  return true;
}

void RenderContext::ReleaseAll() {
  ReleaseAllBut(0);
}

void RenderContext::ReleaseAllBut(uint64_t keptFrame) {
  EraseNotDrawnIn(shrunk_, keptFrame);
  EraseNotDrawnIn(pictures_, keptFrame);
  EraseNotDrawnIn(shapes_, keptFrame);
  texts_->ReleaseUnseen(keptFrame);
  fonts_->CloseAll();  // drawn texts are rasters already
  for (auto& [key, entry] : pictures_)
    if (PicturePtr picture = entry.picture.lock()) picture->ReleasePixels();
}

void RenderContext::DrawPicture(const PicturePtr& picture, const Affine& world, Vec2 size,
                                Color tint) {
  if (digesting_) {
    const Picture* drawn = picture.get();
    const int dimensions[2] = {picture ? picture->width() : 0, picture ? picture->height() : 0};
    Digest(drawn, dimensions, world, size, tint);
    return;
  }
  if (!picture || !picture->hasPixels() || picture->width() <= 0 || picture->height() <= 0) {
    FillRect(world, size, tint);
    return;
  }
  PictureEntry(picture).lastDrawn = frame_;
  // A software renderer shrinks pictures slowly and coarsely (nearest pixel) on every draw; a
  // picture drawn smaller than it is gets a copy averaged down to that size once instead.
  int w = int(std::lround(size.x * std::hypot(world.a, world.b)));
  int h = int(std::lround(size.y * std::hypot(world.c, world.d)));
  bool shrink = software_ && w > 0 && h > 0 && w <= picture->width() && h <= picture->height() &&
                (w < picture->width() || h < picture->height());
  if (BlitsTurned(world)) {
    const PictureTexture& entry = shrink ? ShrunkPixelsFor(picture, w, h) : PixelsFor(picture);
    DrawTexture({{Source::Kind::Picture, entry.serial}, nullptr, &entry.pixels}, world, size, tint);
    return;
  }
  if (shrink) {
    if (PictureTexture* shrunk = ShrunkUpload(picture, w, h)) {
      bool upright = world.b == 0 && world.c == 0 && world.a > 0 && world.d > 0;
      Drawable drawn{{Source::Kind::Picture, shrunk->serial}, shrunk->texture};
      drawn.opaque = shrunk->opaque;
      drawn.straight = StraightFor(*shrunk, *picture, true, tint);
      if (upright) {
        DrawTexture(drawn, Affine{1, 0, 0, 1, world.tx, world.ty}, {float(w), float(h)}, tint);
      } else {
        DrawTexture(drawn, world, size, tint);
      }
      return;
    }
  }
  PictureTexture& upload = PictureUpload(picture);
  Drawable drawn{{Source::Kind::Picture, upload.serial}, upload.texture};
  drawn.opaque = upload.opaque;
  drawn.straight = StraightFor(upload, *picture, false, tint);
  DrawTexture(drawn, world, size, tint);
}

const ArgbPixels* RenderContext::StraightFor(PictureTexture& entry, const Picture& picture,
                                             bool shrunk, Color tint) {
  if (!software_ || !coverageBlits_) return nullptr;
  const bool tinted = ToByte(tint.r) != 255 || ToByte(tint.g) != 255 || ToByte(tint.b) != 255 ||
                      ToByte(tint.a * opacity()) != 255;
  if (!tinted) return nullptr;
  if (entry.straight.empty()) {
    int w = 0, h = 0;
    if (!entry.texture || SDL_QueryTexture(entry.texture, nullptr, nullptr, &w, &h) != 0 ||
        int64_t(w) * h > kMaxStraightPixels)
      return nullptr;
    entry.straight.argb = shrunk ? AreaAverage(picture, w, h, PixelOrder::Argb) : ArgbOf(picture);
    entry.straight.width = w;
    entry.straight.height = h;
  }
  return &entry.straight;
}

SDL_Texture* RenderContext::WhiteTexture() {
  if (white_) return white_;
  const uint32_t white = 0xFFFFFFFF;
  white_ = MakeTexture(&white, 1, 1);
  return white_;
}

void RenderContext::FillRect(const Affine& world, Vec2 size, Color color) {
  if (digesting_) {
    Digest(world, size, color);
    return;
  }
  const Source white{Source::Kind::White, 0};
  bool upright = std::fabs(world.b) < 1e-6f && std::fabs(world.c) < 1e-6f;
  if (!upright) {
    DrawTexture({white, WhiteTexture(), &whitePixels_}, world, size, color);
    return;
  }
  float alpha = color.a * opacity();
  if (alpha <= 0.f) return;
  Submit(CommandHere(DrawCommand::Kind::Fill, world, size, color, alpha), white);
}

RenderContext::Shape* RenderContext::ShapeFor(const ShapeKey& key) {
  if (auto it = shapes_.find(key); it != shapes_.end()) return &it->second;
  int w = key.w + 2 * key.blur, h = key.h + 2 * key.blur;
  std::vector<uint32_t> pixels(size_t(w) * h);
  float halfW = key.w * 0.5f, halfH = key.h * 0.5f;
  float radius = std::min<float>(key.radius, std::min(halfW, halfH));
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      float d = RoundedRectDistance(x + 0.5f - w * 0.5f, y + 0.5f - h * 0.5f, halfW, halfH, radius);
      // A one-pixel antialiased edge, or a smooth fade over the blur width.
      float coverage = key.blur > 0 ? 1.f - SmoothStep(-key.blur * 0.5f, float(key.blur), d)
                                    : std::clamp(0.5f - d, 0.f, 1.f);
      pixels[size_t(y) * w + x] = (uint32_t(ToByte(coverage)) << 24) | 0x00FFFFFF;
    }
  }
  Shape shape;
  shape.serial = ++nextSerial_;
  shape.texture = MakeTexture(pixels.data(), w, h);
  if (!shape.texture) return nullptr;
  SDL_SetTextureScaleMode(shape.texture, SDL_ScaleModeLinear);
  if (surface_) shape.pixels = SoftImage::FromArgb(pixels.data(), w, h, w);
  if (software_) shape.coverage = CoverageMask::FromWhiteArgb(pixels.data(), w, h, w);
  return &shapes_.emplace(key, std::move(shape)).first->second;
}

void RenderContext::FillRoundedRect(const Affine& world, Vec2 size, float radius, Color color) {
  FillSoftRect(world, size, radius, 0, color);
}

void RenderContext::FillSoftRect(const Affine& world, Vec2 size, float radius, float blur,
                                 Color color) {
  if (digesting_) {
    Digest(world, size, radius, blur, color);
    return;
  }
  if (radius <= 0 && blur <= 0) {
    FillRect(world, size, color);
    return;
  }
  // Shapes are rasterised at their local size so that scale animations reuse one texture.
  auto px = [&](float v) {
    return std::clamp(int(std::lround(v * pixelScale_)), 0, kMaxShapeSide);
  };
  ShapeKey key{std::max(1, px(size.x)), std::max(1, px(size.y)), px(radius), px(blur)};
  float blurLocal = key.blur / pixelScale_;
  if (Shape* shape = ShapeFor(key)) {
    shape->lastDrawn = frame_;
    DrawTexture(
        {{Source::Kind::Shape, shape->serial}, shape->texture, &shape->pixels, &shape->coverage},
        world, size + Vec2{2 * blurLocal, 2 * blurLocal}, color);
  }
}

void RenderContext::DrawText(const std::string& text, const Affine& world, Vec2 box,
                             const TextStyle& style) {
  if (text.empty() || style.size <= 0) return;
  if (digesting_) {
    HashRaw(digest_, text.data(), text.size());
    const int layout[5] = {style.size, style.bold, static_cast<int>(style.align),
                           style.balance * 4 + style.wrap * 2 + style.shrinkToFit, style.outline};
    Digest(layout, style.color, style.outlineColor, style.shadowOffset, style.shadowColor, world,
           box);
    return;
  }
  // Rasterise at the on-screen size so text stays sharp when scaled or letter-boxed up.
  float onScreenScale = std::hypot(world.c, world.d) * pixelScale_;
  int pixelSize = std::clamp(int(std::lround(style.size * onScreenScale)), 0, kMaxTextPixels);
  if (pixelSize < 1) return;
  // Texture pixels per local unit. The raster is drawn pixel for pixel: stretching it by the
  // rounding of its font size would drop or double columns, the last glyph's edge among them.
  float k = std::min(onScreenScale, float(kMaxTextPixels) / style.size);
  TextCache::Key key{text,
                     style.bold,
                     pixelSize,
                     0,
                     style.wrap ? int(box.x * k) : 0,
                     static_cast<int>(style.align)};
  if (style.wrap && style.balance) key.wrapWidth = texts_->BalancedWrapWidth(key);
  // The raster has a clear border around its ink; the layout goes by the text itself.
  const float border = 2.f * TextCache::kMargin;
  const TextCache::Entry* entry = &texts_->Get(key, frame_);
  if (!entry->texture) return;
  if (style.shrinkToFit && box.x > 0 && (entry->w - border) / k > box.x) {
    // Too wide for its box: rasterised again at the font size that fits, which keeps it crisp.
    float shrink = box.x * k / (entry->w - border);
    key.pixelSize = std::max(1, int(std::floor(key.pixelSize * shrink)));
    entry = &texts_->Get(key, frame_);
    if (!entry->texture) return;
  }
  const TextCache::Entry& body = *entry;
  float fit = 1;  // what is still too wide after that is scaled down
  if (style.shrinkToFit && box.x > 0 && (body.w - border) / k > box.x)
    fit = box.x * k / (body.w - border);
  Vec2 size{body.w / k * fit, body.h / k * fit};
  float inkWidth = (body.w - border) / k * fit;
  float x = 0;
  if (style.align == TextAlign::Left) x = (inkWidth - box.x) / 2;
  if (style.align == TextAlign::Right) x = (box.x - inkWidth) / 2;
  Vec2 at{x, 0};
  Color shadow = style.shadowColor;
  shadow.a *= style.color.a;
  Drawable bodyDrawn{{Source::Kind::Text, body.serial}, body.texture, &body.pixels, &body.coverage};
  bodyDrawn.wholePixels = fit == 1;
  if (style.shadowOffset != Vec2{})
    DrawTexture(bodyDrawn, Shifted(world, at + style.shadowOffset), size, shadow);
  if (style.outline > 0) {
    key.outline = std::max(1, int(std::lround(style.outline * k)));
    const TextCache::Entry& rim = texts_->Get(key, frame_);
    Color outline = style.outlineColor;
    outline.a *= style.color.a;
    Drawable rimDrawn{{Source::Kind::Text, rim.serial}, rim.texture, &rim.pixels, &rim.coverage};
    rimDrawn.wholePixels = bodyDrawn.wholePixels;
    DrawTexture(rimDrawn, Shifted(world, at), {rim.w / k * fit, rim.h / k * fit}, outline);
  }
  DrawTexture(bodyDrawn, Shifted(world, at), size, style.color);
}

Vec2 RenderContext::MeasureText(const std::string& text, int size, bool bold) {
  TTF_Font* font = fonts_->Get(bold, std::max(1, size));
  int w = 0, h = 0;
  if (font && !text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, &h);
  return {float(w), float(h)};
}

bool RenderContext::SavePng(const std::string& file, std::string& error) {
  std::vector<uint32_t> pixels(static_cast<size_t>(kCanvasWidth) * kCanvasHeight);
  SDL_Rect canvas{0, 0, kCanvasWidth, kCanvasHeight};
  if (SDL_RenderReadPixels(renderer_, &canvas, SDL_PIXELFORMAT_RGBA8888, pixels.data(),
                           kCanvasWidth * 4) != 0) {
    error = std::string("cannot read the frame: ") + SDL_GetError();
    return false;
  }
  return EncodePngFile(Picture("screenshot", kCanvasWidth, kCanvasHeight, std::move(pixels)), file,
                       &error);
}

size_t RenderContext::cachedTextures() const {
  return pictures_.size() + shrunk_.size() + shapes_.size() + texts_->size();
}

}  // namespace qm
