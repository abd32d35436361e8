#pragma once

#include <vector>

#include "Color.h"
#include "Paint.h"
#include "Shape.h"

namespace qm::art {

// A grid of coverage values in [0, 1]: rasterised shapes, text, shadows.
class Mask {
 public:
  Mask(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  float At(int x, int y) const { return values_[Index(x, y)]; }
  float& At(int x, int y) { return values_[Index(x, y)]; }
  // Bilinear, with pixel centres at +0.5 and nothing outside the grid.
  float Sample(float u, float v) const;

  // Approximately Gaussian blur with a standard deviation of about `radius` pixels.
  void Blur(float radius);
  // Grows the covered area by `radius` pixels (disc-shaped).
  void Dilate(int radius);
  // The smallest box holding all coverage; empty when there is none.
  Rect InkBounds() const;

 private:
  int Index(int x, int y) const { return y * width_ + x; }
  void BoxBlurRows(int radius);
  void Transpose();

  int width_;
  int height_;
  std::vector<float> values_;
};

Mask Rasterize(const Shape& shape, int width, int height);

class Canvas {
 public:
  Canvas(int width, int height);

  int Width() const { return width_; }
  int Height() const { return height_; }
  const Premul& At(int x, int y) const { return pixels_[y * width_ + x]; }
  Premul& At(int x, int y) { return pixels_[y * width_ + x]; }
  Premul Sample(float u, float v) const;

  // Source-over compositing of one premultiplied pixel.
  void Blend(int x, int y, Premul src);
  void Fill(const Shape& shape, const Paint& paint, float opacity = 1.0f);
  void FillAll(const Paint& paint);
  // Paints through `mask`, placed on the canvas by `maskToCanvas`.
  void FillMask(const Mask& mask, const Affine& maskToCanvas, const Paint& paint,
                float opacity = 1.0f);
  // Composites `src`, placed on the canvas by `srcToCanvas`, resampled smoothly.
  void Draw(const Canvas& src, const Affine& srcToCanvas, float opacity = 1.0f);
  // Multiplies every pixel by the mask's coverage (same size): a clip after the fact.
  void ClipTo(const Mask& mask);
  Mask Alpha() const;

 private:
  int width_;
  int height_;
  std::vector<Premul> pixels_;
};

}  // namespace qm::art
