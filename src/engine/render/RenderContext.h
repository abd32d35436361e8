#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "engine/math/Geometry.h"
#include "engine/render/Canvas.h"
#include "engine/render/CoverageBlit.h"
#include "engine/render/FrameDamage.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/resources/Picture.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace qm {

class FontCache;
class TextCache;

enum class TextAlign { Left, Center, Right };

struct TextStyle {
  int size = 24;  // canvas pixels
  bool bold = false;
  Color color = Color::White();
  TextAlign align = TextAlign::Center;
  bool wrap = false;         // break lines at the box width
  bool balance = false;      // wrapped lines about even in length, no lone last word
  bool shrinkToFit = false;  // scale down a line that is wider than its box
  int outline = 0;           // outline thickness in canvas pixels, 0 for none
  Color outlineColor = Color::Black();
  Vec2 shadowOffset{};  // a drop shadow is drawn when this is non-zero
  Color shadowColor{0, 0, 0, 0.5f};
};

// Draws pictures, shapes and text on an SDL_Renderer in canvas coordinates. Either wraps the
// renderer of a window or owns a software renderer on a 1280 x 720 surface (headless).
//
// Every draw call takes the world transform of a node whose rectangle (of `size`, centred on its
// pivot) is filled, and multiplies its colour's alpha by the current opacity.
class RenderContext {
 public:
  // Draws through a renderer owned by someone else (a window).
  explicit RenderContext(SDL_Renderer* renderer);
  // A software renderer on its own canvas-sized surface; needs no video subsystem.
  static std::unique_ptr<RenderContext> CreateHeadless(std::string& error);
  ~RenderContext();
  RenderContext(const RenderContext&) = delete;
  RenderContext& operator=(const RenderContext&) = delete;

  SDL_Renderer* renderer() const { return renderer_; }
  SDL_Surface* surface() const { return surface_; }  // headless only, else null

  // Clears the canvas and resets the opacity and clip stacks.
  void BeginFrame(Color clear = Color::Black());
  // Ends the frame BeginFrame began; a retained frame is drawn here.
  void EndFrame();
  uint64_t frame() const { return frame_; }

  // Retained frames: each frame's draws are kept, and where the canvas keeps its pixels from one
  // frame to the next (a software renderer drawing at canvas scale, straight to its surface) only
  // the parts that differ from the last frame are drawn again, to the same pixels. Elsewhere, and
  // while off (the default), every draw goes straight to the renderer.
  void setRetainedFrames(bool on);
  // The canvas no longer shows the last frame (the window was uncovered, resized or drawn over):
  // the next retained frame is drawn whole.
  void ForgetLastFrame() { lastFrameKept_ = false; }
  // Canvas pixels the last retained frame drew again; -1 when it was not retained.
  int64_t lastRedrawnPixels() const { return lastRedrawnPixels_; }

  // Between these two the draw calls draw nothing: they only add what they would draw (pictures,
  // places, colours, texts, opacity and clip) to a digest. Equal digests, equal frames.
  void BeginDigest(Color clear);
  uint64_t EndDigest();

  // Opacity multiplies down the tree.
  void PushOpacity(float factor);
  void PopOpacity();
  float opacity() const { return opacity_.back(); }

  // Clip rectangles intersect down the tree.
  void PushClip(const CanvasRect& rect);
  void PopClip();
  const CanvasRect& clip() const { return clips_.back(); }

  void DrawPicture(const PicturePtr& picture, const Affine& world, Vec2 size, Color tint);
  void FillRect(const Affine& world, Vec2 size, Color color);
  void FillRoundedRect(const Affine& world, Vec2 size, float radius, Color color);
  // A rounded rectangle whose edge fades out over `blur` pixels outside the rectangle (shadows).
  void FillSoftRect(const Affine& world, Vec2 size, float radius, float blur, Color color);
  // Text laid out in the box: aligned horizontally, centred vertically.
  void DrawText(const std::string& text, const Affine& world, Vec2 box, const TextStyle& style);
  // Size of the text in canvas pixels at scale 1 (no wrapping).
  Vec2 MeasureText(const std::string& text, int size, bool bold);

  // Reads the current frame back and writes it as a 1280 x 720 PNG.
  bool SavePng(const std::string& file, std::string& error);

  size_t cachedTextures() const;

  // For a window about to rest: drops the textures, copies, texts and shapes the last frame did
  // not draw, the open font faces, and the decoded pixels of every uploaded picture (each decodes
  // again from its file when next needed). Pixels on screen stay as they are. False when nothing
  // was drawn since the last call.
  bool ReleaseUnseen();
  // Drops all of it, for a new scene that shares little with the last.
  void ReleaseAll();

  // Opaque pictures drawn at full opacity are copied without blending, which gives the same
  // pixels for less work. Off draws everything blended, for comparing the two.
  void setOpaqueCopies(bool on) { opaqueCopies_ = on; }
  // Tinted text, shapes and (small) pictures drawn at their own size on a software renderer's
  // canvas are blended by our own loops, to the bytes SDL's would give, several times sooner. Off
  // leaves them to SDL.
  void setCoverageBlits(bool on) { coverageBlits_ = on; }

 private:
  // A picture's upload and, for turned draws on the owned surface, its software copy; each is
  // made the first time it is needed.
  struct PictureTexture {
    std::weak_ptr<Picture> picture;
    SDL_Texture* texture = nullptr;
    bool opaque = false;  // the texture has no transparent pixel
    SoftImage pixels;
    ArgbPixels straight;     // for tinted draws blended in software, once one is wanted
    uint64_t serial = 0;     // tells its pixels from those of any other entry
    uint64_t lastDrawn = 0;  // the frame
  };
  struct Shape {
    SDL_Texture* texture = nullptr;
    SoftImage pixels;       // on the owned surface only
    CoverageMask coverage;  // on a software renderer only
    uint64_t serial = 0;
    uint64_t lastDrawn = 0;
  };
  // What a draw's pixels come from, for telling draws apart between frames.
  struct Source {
    enum class Kind : uint8_t { Picture, Shape, Text, White } kind;
    uint64_t serial;
  };
  // What DrawTexture draws: the upload, and the software copies it may have.
  struct Drawable {
    Source source;
    SDL_Texture* texture = nullptr;
    const SoftImage* pixels = nullptr;
    const CoverageMask* coverage = nullptr;
    const ArgbPixels* straight = nullptr;
    bool opaque = false;       // no transparent pixel
    bool wholePixels = false;  // see DrawCommand
  };
  // One draw as it reaches the renderer, with its opacity and clip applied.
  struct DrawCommand {
    enum class Kind : uint8_t { Copy, Turned, SoftBlit, Fill } kind;
    SDL_Texture* texture = nullptr;          // Copy and Turned
    const SoftImage* pixels = nullptr;       // SoftBlit
    const CoverageMask* coverage = nullptr;  // Copy, when white ink
    const ArgbPixels* straight = nullptr;    // Copy, a picture's own pixels
    Affine world;
    Vec2 size;
    Color color;
    float alpha = 1;
    bool copy = false;         // drawn without blending
    bool wholePixels = false;  // a raster drawn pixel for pixel starts on a whole output pixel
    bool clipped = false;
    PixelBox clip;            // canvas pixels, when clipped
    bool drawnWhole = false;  // in a retained frame, never clipped to a box
  };
  struct ShapeKey {
    int w, h, radius, blur;
    bool operator==(const ShapeKey&) const = default;
  };
  struct ShapeKeyHash {
    size_t operator()(const ShapeKey& k) const {
      return (size_t(k.w) * 73856093) ^ (size_t(k.h) * 19349663) ^ (size_t(k.radius) * 83492791) ^
             size_t(k.blur);
    }
  };
  using ShrunkKey = std::tuple<const Picture*, int, int>;

  RenderContext(SDL_Renderer* renderer, SDL_Surface* surface);
  PictureTexture& PictureEntry(const PicturePtr& picture);
  PictureTexture& ShrunkEntry(const PicturePtr& picture, int w, int h);
  const PictureTexture& PixelsFor(const PicturePtr& picture);
  const PictureTexture& ShrunkPixelsFor(const PicturePtr& picture, int w, int h);
  SDL_Texture* MakeTexture(const uint32_t* argb, int w, int h);
  void ReleaseShrunk();
  void DropShrunkNotDrawnIn(uint64_t frame);
  SDL_Texture* WhiteTexture();
  Shape* ShapeFor(const ShapeKey& key);
  // Drops what was not drawn in `keptFrame` (0: everything), the font faces and every picture's
  // decoded pixels.
  void ReleaseAllBut(uint64_t keptFrame);
  // Turned and mirrored draws on the owned software surface are blitted there directly.
  bool BlitsTurned(const Affine& world) const;
  // Draws a whole image into the centred rectangle of `size` under `world`: `pixels` by the
  // software blit when BlitsTurned, else `texture` through the renderer.
  void DrawTexture(const Drawable& drawn, const Affine& world, Vec2 size, Color color);
  // A command drawn here and now: the opacity and clip of the stacks go with it.
  DrawCommand CommandHere(DrawCommand::Kind kind, const Affine& world, Vec2 size, Color color,
                          float alpha) const;
  // Draws the command now, or keeps it for EndFrame in a retained frame.
  void Submit(const DrawCommand& command, Source source);
  // Draws the command, confined to `within` too when given.
  void Execute(const DrawCommand& command, const PixelBox* within);
  // Whether a copy of `w` x `h` with this tint is blended here rather than by SDL, and from what.
  enum class OwnBlend { None, Coverage, Picture };
  OwnBlend OwnBlendFor(const DrawCommand& command, float w, float h, TintBytes tint) const;
  void SetRendererClip(bool clipped, const PixelBox& box);
  DrawFootprint FootprintOf(const DrawCommand& command, Source source) const;
  void DrawRetained();
  static bool SamplesFromItsClip(const DrawCommand& command);
  void JoinBoxesDrawnWholeIn(std::vector<PixelBox>& boxes) const;
  void ExecuteWholeWithin(const DrawCommand& command, const PixelBox& reach, const PixelBox& box);
  void ClearCanvas(Color clear);
  // Empties the opacity and clip stacks and takes the renderer's scale; the scale.
  Vec2 ResetStacks();
  // The surface the canvas is drawn on pixel for pixel, when this context may write it directly.
  SDL_Surface* CanvasSurface() const;
  PictureTexture& PictureUpload(const PicturePtr& picture);
  PictureTexture* ShrunkUpload(const PicturePtr& picture, int w, int h);
  // The entry's own pixels when a draw with this tint is blended in software, made the first time.
  const ArgbPixels* StraightFor(PictureTexture& entry, const Picture& picture, bool shrunk,
                                Color tint);
  void DrawTransformed(SDL_Texture* texture, const Affine& world, Vec2 size, Color color,
                       float alpha);
  void BlitToSurface(const DrawCommand& command, PixelBox box);
  void SweepDeadPictures();
  // While digesting: adds the bytes of each value, then the opacity and clip they are drawn with.
  template <class... Values>
  void Digest(const Values&... values);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;  // owned when headless
  bool software_ = false;
  uint64_t frame_ = 0;
  bool digesting_ = false;
  uint64_t digest_ = 0;
  float pixelScale_ = 1;  // output pixels per canvas pixel
  std::vector<float> opacity_{1.f};
  std::vector<CanvasRect> clips_{CanvasRect::Full()};
  std::unordered_map<const Picture*, PictureTexture> pictures_;
  std::map<ShrunkKey, PictureTexture> shrunk_;
  std::unordered_map<ShapeKey, Shape, ShapeKeyHash> shapes_;
  SDL_Texture* white_ = nullptr;
  SoftImage whitePixels_;
  bool opaqueCopies_ = true;
  bool coverageBlits_ = true;
  SDL_Surface* canvas_ = nullptr;  // this frame's CanvasSurface
  bool canvasHasAlpha_ = false;
  uint64_t nextSerial_ = 0;
  // Retained frames.
  bool retained_ = false;
  bool recording_ = false;      // this frame's draws are kept for EndFrame
  bool lastFrameKept_ = false;  // the canvas shows the frame of lastFootprints_
  Color clear_;
  std::vector<DrawCommand> commands_;
  std::vector<DrawFootprint> footprints_, lastFootprints_;
  std::vector<uint32_t> keptAround_;  // the pixels around a box that a whole draw reaches
  int64_t lastRedrawnPixels_ = -1;
  // The clip last handed to the renderer.
  bool rendererClipKnown_ = false, rendererClipped_ = false;
  PixelBox rendererClip_;
  uint64_t releasedAt_ = 0;  // the frame ReleaseUnseen last ran after
  std::unique_ptr<FontCache> fonts_;
  std::unique_ptr<TextCache> texts_;
};

}  // namespace qm
