#include "platform/ui/Sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/ui/SpritePainter.h"

namespace sb {
namespace {

// Fills a white bitmap whose alpha is the shape's coverage, from a signed distance (negative
// inside, in pixels) sampled at pixel centres; one pixel of blend keeps edges smooth. Clear pixels
// are white too, so that filtering at the edge never darkens it.
std::shared_ptr<const Sprite> shape(int w, int h, std::function<float(float, float)> dist) {
  return paintedSprite(w, h, [dist = std::move(dist)](SpritePainter& painter) {
    painter.coat([](Vec2) { return -1e9f; },
                 [](std::uint8_t* p, float) { p[0] = p[1] = p[2] = 255; });
    painter.coat([&](Vec2 p) { return dist(p.x, p.y); },
                 [](std::uint8_t* p, float covered) {
                   p[3] = static_cast<std::uint8_t>(covered * 255.0f + 0.5f);
                 });
  });
}

}  // namespace

std::shared_ptr<const Sprite> roundedRectSprite(int width, int height, int radius) {
  const float r = static_cast<float>(std::clamp(radius, 0, std::min(width, height) / 2));
  const float hw = width * 0.5f, hh = height * 0.5f;
  return shape(width, height, [=](float x, float y) {
    const float qx = std::abs(x - hw) - (hw - r), qy = std::abs(y - hh) - (hh - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
  });
}

std::shared_ptr<const Sprite> circleSprite(int diameter) {
  const float r = diameter * 0.5f;
  return shape(diameter, diameter, [=](float x, float y) { return std::hypot(x - r, y - r) - r; });
}

std::shared_ptr<const Sprite> arrowSprite(int size, bool pointsLeft) {
  const float s = static_cast<float>(size);
  // A triangle with its tip at the right middle, inset by a tenth of the size.
  const Vec2 a(0.2f * s, 0.15f * s), b(0.2f * s, 0.85f * s), c(0.85f * s, 0.5f * s);
  return shape(size, size, [=](float x, float y) {
    if (pointsLeft) x = s - x;
    const Vec2 p(x, y);
    auto edge = [&](Vec2 from, Vec2 to) {
      const Vec2 d = to - from;
      const Vec2 n = glm::normalize(Vec2(-d.y, d.x));
      return glm::dot(p - from, n);
    };
    // Wound so that each edge's outward side is positive.
    return std::max({edge(a, b), edge(b, c), edge(c, a)});
  });
}

}  // namespace sb
