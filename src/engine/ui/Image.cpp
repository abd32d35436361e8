/*
 * Draws a node's rectangle as a plain colour, a stretched picture, a picture fitted inside, or a
 * picture cropped to fill it. OnDraw picks the mode from the fields at each draw. The cropped mode
 * goes through Covering, which keeps its last cut and hands the pixel work to CoverPixels through
 * a deferred picture.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/render/RenderContext.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Props.h"

namespace qm {

void Image::setPicturePath(const std::string& path) {
  picture = Resources::LoadPicture(path);
}

void Image::Configure(const Json& props) {
  if (props.contains("picture")) setPicturePath(props["picture"].get<std::string>());
  tint = ColorProp(props, "tint", tint);
  raycastTarget = props.value("raycast", raycastTarget);
  preserveAspect = props.value("preserveAspect", preserveAspect);
  cover = props.value("cover", cover);
  cornerRadius = props.value("radius", cornerRadius);
}

void Image::OnDraw(RenderContext& context) {
  Color color{tint.r * stateTint.r, tint.g * stateTint.g, tint.b * stateTint.b,
              tint.a * stateTint.a};
  Vec2 size = node().size();
  Affine world = node().localToWorld();
  // A picture that has no pixels is drawn as the plain rectangle too, so the node still shows its
  // colour.
  if (!picture || !picture->hasPixels()) {
    context.FillRoundedRect(world, size, cornerRadius, color);
    return;
  }
  // Cover takes precedence over preserveAspect. The size checks protect the divisions by height
  // and width in Covering and CoverPixels.
  if (cover && picture->width() > 0 && picture->height() > 0 && size.x > 0 && size.y > 0) {
    context.DrawPicture(Covering(size), world, size, color);
    return;
  }
  if (preserveAspect && picture->width() > 0 && picture->height() > 0) {
    // The tighter axis decides: a 200x100 picture in a 100x100 rectangle gives fit 0.5 and is
    // drawn at 100x50.
    float fit = std::min(size.x / picture->width(), size.y / picture->height());
    size = {picture->width() * fit, picture->height() * fit};
  }
  context.DrawPicture(picture, world, size, color);
}

namespace {

// The centre of source at the proportions of size, its corners cut round by radius (canvas
// points, scaled to the cut's pixels) with a one-pixel soft edge.
std::vector<uint32_t> CoverPixels(const Picture& source, Vec2 size, float radius, int width,
                                  int height) {
  const std::vector<uint32_t>& from = source.pixels();
  std::vector<uint32_t> out(size_t(width) * size_t(height), 0);
  if (from.empty()) return {};
  const int left = (source.width() - width) / 2, top = (source.height() - height) / 2;
  const float scale = float(width) / size.x;
  // Capped at half the shorter side, which turns a large radius into a circle on a square cut and
  // keeps the lower bound of the clamps below from passing the upper one.
  const float r = std::min(radius * scale, std::min(width, height) / 2.f);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      uint32_t pixel = from[size_t(top + y) * size_t(source.width()) + size_t(left + x)];
      // Distance outside the rounded rectangle, from the nearest corner's centre.
      const float cx = std::clamp(x + 0.5f, r, width - r), cy = std::clamp(y + 0.5f, r, height - r);
      const float outside = std::hypot(x + 0.5f - cx, y + 0.5f - cy) - r;
      // Without the r > 0 test, square corners would give outside = 0 everywhere and halve the
      // alpha of the whole picture. Alpha is the low byte; it fades from full at -0.5 to none at
      // 0.5.
      if (r > 0 && outside > -0.5f) {
        const float keep = std::clamp(0.5f - outside, 0.f, 1.f);
        pixel = (pixel & 0xFFFFFF00u) | uint32_t(float(pixel & 0xFFu) * keep);
      }
      out[size_t(y) * size_t(width) + size_t(x)] = pixel;
    }
  }
  return out;
}

}  // namespace

const PicturePtr& Image::Covering(Vec2 size) {
  if (covered_ && coveredFrom_ == picture.get() && coveredSize_ == size) return covered_;
  const float aspect = size.x / size.y;
  int width = picture->width(), height = picture->height();
  // Trims the axis that is too long for the rectangle: a 400x300 picture in a square keeps its
  // height and becomes 300x300, starting at column 50.
  if (float(width) / float(height) > aspect) {
    width = std::max(1, int(std::lround(height * aspect)));
  } else {
    height = std::max(1, int(std::lround(width / aspect)));
  }
  PicturePtr source = picture;
  const float radius = cornerRadius;
  // The lambda holds copies and its own reference to the source, not this Image, so it does not
  // depend on what happens to the Image before it runs.
  covered_ = Picture::Deferred(picture->name() + "#cover", width, height,
                               [source, size, radius, width, height] {
                                 return CoverPixels(*source, size, radius, width, height);
                               });
  coveredFrom_ = picture.get();
  coveredSize_ = size;
  return covered_;
}

void Image::Describe(Json& out) const {
  out["tint"] = HexOf(tint);
  if (picture) out["picture"] = picture->name();
}

}  // namespace qm
