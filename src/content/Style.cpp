/*
 * Paints icons and rounded plates from distance functions and hands them out as shared sprites. A
 * shape is a function of a pixel, negative inside: min joins shapes, max keeps their overlap, and
 * subtracting a number grows the outline by that many pixels. Rows count downwards, so a smaller y
 * is higher up. Plates and icons are painted on first request and kept for later callers; the
 * helpers that put them on scene objects colour the image and leave the shared sprite unchanged.
 */
#include "content/Style.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <tuple>

#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/SpritePainter.h"

namespace content::style {
namespace {

using sb::Vec2;
using sb::Vec4;
namespace shapes = sb::shapes;

constexpr int kIconSize = 128;  // icons are drawn on a 128 px square and scaled by the canvas
constexpr float kPi = 3.14159265f;

// Plates are drawn at half their reference size: a finer sprite than the screen needs at 720p,
// and still a smooth edge on a large screen.
constexpr float kPlateDetail = 0.5f;

// Turns the sampled point back, which turns the shape drawn with it clockwise on screen. At a
// quarter turn, a point 46 to the right of the centre samples the spot 46 above it, so a tooth
// defined at the top appears at the right.
Vec2 turned(Vec2 p, Vec2 about, float radians) {
  const float c = std::cos(radians), s = std::sin(radians);
  const Vec2 d = p - about;
  return about + Vec2(c * d.x + s * d.y, -s * d.x + c * d.y);
}

// A band on both sides of the circle: radius 44 with half width 3 covers 41 to 47 pixels from the
// centre.
float ring(Vec2 p, Vec2 centre, float radius, float halfWidth) {
  return std::abs(shapes::circle(p, centre, radius)) - halfWidth;
}

// A five-pointed star, its points rounded a little.
float star(Vec2 p, Vec2 centre, float outer, float inner) {
  float d = 1e9f;
  std::array<Vec2, 5> tips{}, dents{};
  for (int i = 0; i < 5; ++i) {
    const float a = -kPi / 2.0f + static_cast<float>(i) * 2.0f * kPi / 5.0f;
    tips[i] = centre + outer * Vec2(std::cos(a), std::sin(a));
    const float b = a + kPi / 5.0f;
    dents[i] = centre + inner * Vec2(std::cos(b), std::sin(b));
  }
  for (int i = 0; i < 5; ++i) {
    // Each point spans the dents on either side of its tip. Adding 4 before the modulo steps back
    // one without going negative: tip 0 uses dents 0 and 4.
    d = std::min(d, shapes::triangle(p, tips[i], dents[i], dents[(i + 4) % 5]));
    // The body, grown a pixel so the points join it without a seam.
    d = std::min(d, shapes::triangle(p, centre, dents[i], dents[(i + 4) % 5]) - 1.0f);
  }
  return d;
}

const Vec4 kCoinDark{0.85f, 0.55f, 0.1f, 1.0f};
const Vec4 kCoinLight{1.0f, 0.9f, 0.55f, 1.0f};

void drawCoin(sb::SpritePainter& paint) {
  const Vec2 c(64.0f);
  // Later fills cover earlier ones. The gold disc is smaller and sits 3 higher, so the dark rim is
  // 1 pixel thick at the top and 7 at the bottom, like a thick edge.
  paint.fill([&](Vec2 p) { return shapes::circle(p, c, 60.0f); }, kCoinDark)
      .fill([&](Vec2 p) { return shapes::circle(p, c - Vec2(0, 3), 56.0f); }, kGold)
      .fill([&](Vec2 p) { return ring(p, c, 44.0f, 3.0f); }, kCoinDark)
      .fill([&](Vec2 p) { return star(p, c + Vec2(0, 2), 28.0f, 12.0f); }, kCoinDark)
      .fill([&](Vec2 p) { return star(p, c, 28.0f, 12.0f); }, kCoinLight);
}

void drawGear(sb::SpritePainter& paint) {
  const Vec2 c(64.0f);
  paint.fill(
      [&](Vec2 p) {
        float d = shapes::circle(p, c, 42.0f);
        for (int i = 0; i < 8; ++i) {
          const Vec2 q = turned(p, c, static_cast<float>(i) * kPi / 4.0f);
          // The tooth reaches from 32 to 60 pixels out, so it overlaps the disc of radius 42 and
          // leaves no gap.
          d = std::min(d, shapes::box(q, c + Vec2(0, -46), {11, 14}, 4));
        }
        return d;
      },
      kWhite);
  // Cut after the fill, as it takes away from what is already painted.
  paint.cut([&](Vec2 p) { return shapes::circle(p, c, 18.0f); });
}

void drawPause(sb::SpritePainter& paint) {
  paint.fill(
      [](Vec2 p) {
        return std::min(shapes::box(p, {44, 64}, {12, 40}, 6),
                        shapes::box(p, {84, 64}, {12, 40}, 6));
      },
      kWhite);
}

void drawTrophy(sb::SpritePainter& paint) {
  auto cup = [](Vec2 p) {
    // A bowl: the lower half of a disc under a flat rim, on a stem and a base.
    const float bowl = std::max(shapes::circle(p, {64, 30}, 38.0f), 30.0f - p.y);
    // Two rings clipped at y 30, level with the bowl's rim.
    const float handles = std::max(
        std::min(ring(p, {26, 44}, 14.0f, 4.5f), ring(p, {102, 44}, 14.0f, 4.5f)), 30.0f - p.y);
    const float stem = shapes::box(p, {64, 84}, {7, 18}, 2);
    const float base = shapes::box(p, {64, 106}, {30, 10}, 5);
    return std::min({bowl, handles, stem, base});
  };
  // The gold copy is moved up 3 and shrunk by 1, so the dark cup shows beneath it: the base ends
  // at 116 in dark and at 112 in gold.
  paint.fill(cup, kCoinDark)
      .fill([&](Vec2 p) { return cup(p + Vec2(0, 3)) + 1.0f; }, kGold)
      .fill(
          [](Vec2 p) {
            return star(p, {64, 44}, 16.0f, 7.0f);
          },
          kCoinLight);
}

void drawWheel(sb::SpritePainter& paint) {
  // Set below the middle to leave room for the pointer: the rim runs from y 18 to y 122.
  const Vec2 c(64.0f, 70.0f);
  paint.fill(
      [&](Vec2 p) {
        float d = ring(p, c, 46.0f, 6.0f);
        // Each segment crosses the whole wheel, so four of them make eight spokes.
        for (int i = 0; i < 4; ++i) {
          const Vec2 q = turned(p, c, static_cast<float>(i) * kPi / 4.0f);
          d = std::min(d, shapes::segment(q, c - Vec2(0, 44), c + Vec2(0, 44), 3.5f));
        }
        d = std::min(d, shapes::circle(p, c, 11.0f));
        // The pointer on top.
        return std::min(d, shapes::triangle(p, {52, 4}, {76, 4}, {64, 26}) - 2.0f);
      },
      kWhite);
}

// A brake pedal: a broad pad with grooves across it, on its arm.
void drawBrakePedal(sb::SpritePainter& paint) {
  paint.fill(
      [](Vec2 p) {
        return std::min(shapes::box(p, {64, 58}, {50, 34}, 12),
                        shapes::segment(p, {64, 92}, {64, 122}, 8));
      },
      kWhite);
  paint.cut([](Vec2 p) {
    float d = 1e9f;
    for (int i = 0; i < 3; ++i)
      d = std::min(d, shapes::segment(p, {34, 40.0f + 18.0f * i}, {94, 40.0f + 18.0f * i}, 3.5f));
    return d;
  });
}

// A gas pedal: tall and narrow, hinged at its foot, with grooves along it.
void drawGasPedal(sb::SpritePainter& paint) {
  paint.fill(
      [](Vec2 p) {
        return std::min(shapes::box(p, {64, 56}, {28, 50}, 12),
                        shapes::box(p, {64, 114}, {18, 8}, 4));
      },
      kWhite);
  paint.cut([](Vec2 p) {
    float d = 1e9f;
    for (int i = 0; i < 3; ++i)
      d = std::min(d, shapes::segment(p, {48.0f + 16.0f * i, 26}, {48.0f + 16.0f * i, 86}, 3.5f));
    return d;
  });
}

void drawArrow(sb::SpritePainter& paint, bool left) {
  paint.fill(
      [left](Vec2 p) {
        // Mirrors the sample, not the triangle: the tip at x 98 lands at x 30.
        if (left) p.x = kIconSize - p.x;
        // Rounded by growing a smaller triangle.
        return shapes::triangle(p, {44, 30}, {44, 98}, {98, 64}) - 9.0f;
      },
      kWhite);
}

void drawStar(sb::SpritePainter& paint) {
  // The centre is below the middle because a star reaches 60 up but only about 49 down.
  paint.fill([](Vec2 p) { return star(p, {64, 68}, 60.0f, 25.0f); }, kWhite);
}

void draw(Icon which, sb::SpritePainter& paint) {
  switch (which) {
    case Icon::Coin:
      return drawCoin(paint);
    case Icon::Gear:
      return drawGear(paint);
    case Icon::Pause:
      return drawPause(paint);
    case Icon::Trophy:
      return drawTrophy(paint);
    case Icon::Wheel:
      return drawWheel(paint);
    case Icon::BrakePedal:
      return drawBrakePedal(paint);
    case Icon::GasPedal:
      return drawGasPedal(paint);
    case Icon::ArrowLeft:
      return drawArrow(paint, true);
    case Icon::ArrowRight:
      return drawArrow(paint, false);
    case Icon::Star:
      return drawStar(paint);
  }
  // Reached only by a value that matches no case above.
  return drawStar(paint);
}

}  // namespace

const std::shared_ptr<const sb::Sprite>& rounded(Vec2 size, float radius) {
  // The key is the size in whole sprite pixels, so widths 619 and 620 both give 310 and share one
  // plate. The floor of 1 keeps a tiny or zero size paintable.
  const int w = std::max(1, static_cast<int>(std::lround(size.x * kPlateDetail)));
  const int h = std::max(1, static_cast<int>(std::lround(size.y * kPlateDetail)));
  const int r = static_cast<int>(std::lround(radius * kPlateDetail));
  static std::map<std::tuple<int, int, int>, std::shared_ptr<const sb::Sprite>> made;
  auto& sprite = made[{w, h, r}];
  if (!sprite)
    sprite = sb::paintedSprite(w, h, [w, h, r](sb::SpritePainter& paint) {
      // Serves as both centre and half extents, so the box fills the sprite to its edges.
      const Vec2 half(w * 0.5f, h * 0.5f);
      paint.fill([&](Vec2 p) { return shapes::box(p, half, half, static_cast<float>(r)); }, kWhite);
    });
  return sprite;
}

// The size only picks the sprite; the object's layout is left as it is.
sb::Image& panel(sb::GameObject& object, Vec2 size, Vec4 color) {
  auto& plate = object.addComponent<sb::Image>();
  plate.sprite = rounded(size);
  plate.color = color;
  plate.touchTarget = false;
  return plate;
}

const std::shared_ptr<const sb::Sprite>& icon(Icon which) {
  static std::map<Icon, std::shared_ptr<const sb::Sprite>> made;
  auto& sprite = made[which];
  // The map entry starts empty and is filled once. Entries are never erased, so the returned
  // reference stays valid.
  if (!sprite)
    sprite = sb::paintedSprite(kIconSize, kIconSize,
                               [which](sb::SpritePainter& paint) { draw(which, paint); });
  return sprite;
}

sb::GameObject& iconIn(sb::World& world, sb::GameObject& parent, Icon which, float fraction,
                       Vec4 color) {
  sb::GameObject& object = world.createObject("Icon", &parent);
  auto& layout = object.addComponent<sb::RectLayout>();
  // The margin is split between both sides: a fraction of 0.6 gives anchors at 0.2 and 0.8. With
  // the size left at zero, the anchors alone set the extent, so the icon follows its parent's
  // size.
  const float margin = (1.0f - fraction) * 0.5f;
  layout.anchorMin = Vec2(margin);
  layout.anchorMax = Vec2(1.0f - margin);
  layout.size = Vec2(0.0f);
  auto& image = object.addComponent<sb::Image>();
  image.sprite = icon(which);
  image.color = color;
  image.touchTarget = false;
  return object;
}

// Unlike the icon sized by a fraction, this one keeps the given size whatever its parent's.
sb::GameObject& iconAt(sb::World& world, sb::GameObject& parent, Icon which, Vec2 anchor,
                       Vec2 position, Vec2 size, Vec4 color) {
  sb::GameObject& object = world.createObject("Icon", &parent);
  object.addComponent<sb::RectLayout>(anchor, position, size);
  auto& image = object.addComponent<sb::Image>();
  image.sprite = icon(which);
  image.color = color;
  image.touchTarget = false;
  return object;
}

}  // namespace content::style
