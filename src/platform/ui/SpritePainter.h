#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "platform/core/Math.h"
#include "platform/ui/Sprite.h"

namespace sb {

// Paints a sprite from shapes given as signed distances (pixels, negative inside), laid one over
// another like coats of paint, each edge softened over one pixel. The HUD's icons are drawn this
// way, in code, once at load. A shape must change by no more than a pixel per pixel, as a true
// distance does: the shapes below, their unions (min), intersections (max), outlines (abs minus
// a width), moved, turned, mirrored, grown or shrunk by a constant; never stretched.
class SpritePainter {
 public:
  using Distance = std::function<float(Vec2)>;

  // A sprite of its own, clear, for done().
  SpritePainter(int width, int height);
  // Paints over `picture` (a sprite's recipe is given one).
  explicit SpritePainter(Bitmap& picture);

  // Lays `color` (straight alpha) over the picture inside `shape`.
  SpritePainter& fill(const Distance& shape, Vec4 color);
  // Makes the picture transparent inside `shape`: holes and cut-outs.
  SpritePainter& cut(const Distance& shape);
  // Any other coat: `paint(pixel, coverage)` for every pixel the shape covers at all (RGBA
  // bytes; coverage above 0, 1 well inside).
  SpritePainter& coat(const Distance& shape,
                      const std::function<void(std::uint8_t*, float)>& paint);
  std::shared_ptr<const Sprite> done() { return sprite_; }

  int width() const { return picture_->width; }
  int height() const { return picture_->height; }

 private:
  static constexpr int kBlock = 32;
  static constexpr int kSmallest = 2;
  // Float distances of shapes a few hundred pixels wide are good to far better than this.
  static constexpr float kRoundingMargin = 0.05f;

  // Calls coat(pixel, coverage) for every pixel the shape covers at all.
  template <class Coat>
  void sweep(const Distance& shape, Coat coat);
  template <class Coat>
  void sweep(const Distance& shape, Coat& coat, int x0, int x1, int y0, int y1);
  template <class Coat>
  void coatCovered(int x0, int x1, int y0, int y1, Coat& coat);

  std::shared_ptr<Sprite> sprite_;  // only when painting one of its own
  Bitmap* picture_;
};

// A sprite that `paint` paints when its pixels are first needed (see Sprite): a launch builds
// its scenes' sprites without painting them.
std::shared_ptr<const Sprite> paintedSprite(int width, int height,
                                            std::function<void(SpritePainter&)> paint);

// Distances of a few shapes, to combine with std::min (union) and std::max (intersection).
namespace shapes {
float circle(Vec2 p, Vec2 centre, float radius);
float box(Vec2 p, Vec2 centre, Vec2 half, float radius = 0.0f);  // rounded by `radius`
float segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth);          // a stroke with round ends
float triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c);                  // either winding
}  // namespace shapes

}  // namespace sb
