#include "platform/ui/SpritePainter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace sb {
namespace {

float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace

SpritePainter::SpritePainter(int width, int height)
    : sprite_(std::make_shared<Sprite>(std::max(width, 1), std::max(height, 1))),
      picture_(&sprite_->pixels()) {}

SpritePainter::SpritePainter(Bitmap& picture) : picture_(&picture) {}

std::shared_ptr<const Sprite> paintedSprite(int width, int height,
                                            std::function<void(SpritePainter&)> paint) {
  return std::make_shared<Sprite>(std::max(width, 1), std::max(height, 1),
                                  [paint = std::move(paint)](Bitmap& picture) {
                                    SpritePainter painter(picture);
                                    paint(painter);
                                  });
}

// A covered pixel's new value depends only on its old one, and a tile under a coat is mostly one
// colour: each new colour is worked out once.
template <class Coat>
void SpritePainter::coatCovered(int x0, int x1, int y0, int y1, Coat& coat) {
  std::array<std::uint8_t, 4> before{}, after{};
  bool known = false;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      std::uint8_t* p = picture_->at(x, y);
      if (known && std::equal(before.begin(), before.end(), p)) {
        std::copy(after.begin(), after.end(), p);
        continue;
      }
      std::copy(p, p + 4, before.begin());
      coat(p, 1.0f);
      std::copy(p, p + 4, after.begin());
      known = true;
    }
}

// A distance changes by at most a pixel per pixel, so a block whose centre lies further from the
// edge than its farthest pixel centre plus the blend is wholly outside (left as it is) or wholly
// inside (covered). Blocks an edge crosses are split in four down to a few pixels, which are
// sampled one by one: the picture is the same as sampling every pixel, for a fraction of the calls.
template <class Coat>
void SpritePainter::sweep(const Distance& shape, Coat& coat, int x0, int x1, int y0, int y1) {
  const float d = shape({(x0 + x1) * 0.5f, (y0 + y1) * 0.5f});
  const float reach =
      0.5f * std::hypot(static_cast<float>(x1 - x0 - 1), static_cast<float>(y1 - y0 - 1)) + 0.5f +
      kRoundingMargin;
  if (d >= reach) return;
  if (d <= -reach) {
    coatCovered(x0, x1, y0, y1, coat);
    return;
  }
  if (x1 - x0 > kSmallest || y1 - y0 > kSmallest) {
    const int xm = (x0 + x1 + 1) / 2, ym = (y0 + y1 + 1) / 2;
    sweep(shape, coat, x0, xm, y0, ym);
    if (xm < x1) sweep(shape, coat, xm, x1, y0, ym);
    if (ym < y1) sweep(shape, coat, x0, xm, ym, y1);
    if (xm < x1 && ym < y1) sweep(shape, coat, xm, x1, ym, y1);
    return;
  }
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) coat(picture_->at(x, y), coverage(shape({x + 0.5f, y + 0.5f})));
}

template <class Coat>
void SpritePainter::sweep(const Distance& shape, Coat coat) {
  for (int y = 0; y < picture_->height; y += kBlock)
    for (int x = 0; x < picture_->width; x += kBlock)
      sweep(shape, coat, x, std::min(x + kBlock, picture_->width), y,
            std::min(y + kBlock, picture_->height));
}

SpritePainter& SpritePainter::fill(const Distance& shape, Vec4 color) {
  sweep(shape, [color](std::uint8_t* p, float covered) {
    const float a = covered * color.a;
    if (a <= 0.0f) return;
    // "Over" in straight alpha: the result's colour is the coverage-weighted mix.
    const float below = p[3] / 255.0f * (1.0f - a);
    const float out = a + below;
    for (int c = 0; c < 3; ++c) {
      const float mixed = (color[c] * a + p[c] / 255.0f * below) / out;
      p[c] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
    }
    p[3] = static_cast<std::uint8_t>(std::lround(out * 255.0f));
  });
  return *this;
}

SpritePainter& SpritePainter::cut(const Distance& shape) {
  sweep(shape, [](std::uint8_t* p, float covered) {
    p[3] = static_cast<std::uint8_t>(std::lround(p[3] * (1.0f - covered)));
  });
  return *this;
}

SpritePainter& SpritePainter::coat(const Distance& shape,
                                   const std::function<void(std::uint8_t*, float)>& paint) {
  sweep(shape, paint);
  return *this;
}

namespace shapes {

float circle(Vec2 p, Vec2 centre, float radius) { return glm::length(p - centre) - radius; }

float box(Vec2 p, Vec2 centre, Vec2 half, float radius) {
  radius = std::min({radius, half.x, half.y});
  const Vec2 q = glm::abs(p - centre) - (half - Vec2(radius));
  return glm::length(glm::max(q, Vec2(0.0f))) + std::min(std::max(q.x, q.y), 0.0f) - radius;
}

float segment(Vec2 p, Vec2 a, Vec2 b, float halfWidth) {
  const Vec2 ab = b - a;
  const float t = std::clamp(glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-6f), 0.0f, 1.0f);
  return glm::length(p - (a + ab * t)) - halfWidth;
}

float triangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  // Wound one way, so that every edge's normal below points out of the triangle.
  const Vec2 ab = b - a, ac = c - a;
  if (ab.x * ac.y - ab.y * ac.x > 0.0f) std::swap(b, c);
  auto edge = [&](Vec2 from, Vec2 to) {
    const Vec2 d = glm::normalize(to - from);
    return glm::dot(p - from, Vec2(-d.y, d.x));
  };
  return std::max({edge(a, b), edge(b, c), edge(c, a)});
}

}  // namespace shapes
}  // namespace sb
