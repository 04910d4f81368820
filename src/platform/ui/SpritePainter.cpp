#include "platform/ui/SpritePainter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace sb {
namespace {

float coverage(float distance) { return std::clamp(0.5f - distance, 0.0f, 1.0f); }

}  // namespace

SpritePainter::SpritePainter(int width, int height)
    : sprite_(std::make_shared<Sprite>(std::max(width, 1), std::max(height, 1))) {}

SpritePainter& SpritePainter::fill(const Distance& shape, Vec4 color) {
  for (int y = 0; y < sprite_->height; ++y)
    for (int x = 0; x < sprite_->width; ++x) {
      const float a = coverage(shape({x + 0.5f, y + 0.5f})) * color.a;
      if (a <= 0.0f) continue;
      std::uint8_t* p = sprite_->at(x, y);
      // "Over" in straight alpha: the result's colour is the coverage-weighted mix.
      const float below = p[3] / 255.0f * (1.0f - a);
      const float out = a + below;
      for (int c = 0; c < 3; ++c) {
        const float mixed = (color[c] * a + p[c] / 255.0f * below) / out;
        p[c] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0f, 1.0f) * 255.0f));
      }
      p[3] = static_cast<std::uint8_t>(std::lround(out * 255.0f));
    }
  return *this;
}

SpritePainter& SpritePainter::cut(const Distance& shape) {
  for (int y = 0; y < sprite_->height; ++y)
    for (int x = 0; x < sprite_->width; ++x) {
      const float keep = 1.0f - coverage(shape({x + 0.5f, y + 0.5f}));
      std::uint8_t* p = sprite_->at(x, y);
      p[3] = static_cast<std::uint8_t>(std::lround(p[3] * keep));
    }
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
