/*
 * Tests a painter that turns signed distance functions, negative inside a shape and positive
 * outside, into pixels with a soft edge one pixel wide. The first tests check chosen pixels,
 * blending and the distances of the ready-made shapes. The last one paints each list of Coat
 * records twice, with SpritePainter and with a plain loop over every pixel, and wants identical
 * bytes. A change to coverage, blending or rounding in the painter therefore has to be matched in
 * that loop.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/ui/SpritePainter.h"

namespace {

using sb::Vec2;
using sb::Vec4;
namespace shapes = sb::shapes;

TEST(SpritePainter, CoatsLieOverEachOtherAndCutsMakeHoles) {
  // A gold disc, a dark ring painted over its rim, and a hole punched in the middle.
  sb::SpritePainter painter(64, 64);
  const Vec2 c(32.0f);
  // The calls apply in order, so the cut goes last to pierce both coats. The ring is the distance
  // to radius 26, made absolute and less 2, so it covers radii 24 to 28. The hole ends at 8, which
  // leaves bare gold at 18 from the centre.
  painter.fill([&](Vec2 p) { return shapes::circle(p, c, 30.0f); }, {1.0f, 0.8f, 0.2f, 1.0f})
      .fill([&](Vec2 p) { return std::abs(shapes::circle(p, c, 26.0f)) - 2.0f; },
            {0.5f, 0.3f, 0.0f, 1.0f})
      .cut([&](Vec2 p) { return shapes::circle(p, c, 8.0f); });
  const auto s = painter.done();
  EXPECT_EQ(s->pixels().color(32, 32).a, 0.0f) << "the hole";
  const Vec4 gold = s->pixels().color(32 + 18, 32);
  EXPECT_NEAR(gold.g, 0.8f, 0.01f) << "the first coat between hole and ring";
  EXPECT_EQ(gold.a, 1.0f);
  const Vec4 ring = s->pixels().color(32 + 26, 32);
  EXPECT_NEAR(ring.r, 0.5f, 0.01f) << "the ring covers the disc";
  EXPECT_EQ(ring.a, 1.0f);
  EXPECT_EQ(s->pixels().color(1, 1).a, 0.0f) << "outside every shape";
}

TEST(SpritePainter, HalfCoverageBlendsColourAndAlphaOnTheEdge) {
  sb::SpritePainter painter(4, 1);
  // The edge passes through the second pixel's centre: half of it is covered.
  painter.fill([](Vec2 p) { return p.x - 1.5f; }, {1.0f, 1.0f, 1.0f, 1.0f});
  // Pixel centres lie at 0.5, 1.5 and 2.5, so the distances are -1, 0 and 1 and the coverage 1,
  // 0.5 and 0.
  const auto s = painter.done();
  EXPECT_EQ(s->pixels().color(0, 0).a, 1.0f);
  EXPECT_NEAR(s->pixels().color(1, 0).a, 0.5f, 0.01f);
  EXPECT_NEAR(s->pixels().color(1, 0).r, 1.0f, 0.01f) << "straight alpha keeps the colour";
  EXPECT_EQ(s->pixels().color(2, 0).a, 0.0f);
}

TEST(SpritePainter, DistancesOfTheShapes) {
  // Table: shape, point, expected signed distance.
  struct Case {
    const char* what;
    float got;
    float want;
  };
  // Box sizes are half extents: x 14 is 9 from the centre, less 4 gives 5. The rounded corner is
  // measured from (7, 5), so (9, 7) is sqrt(8) away, less the radius 2. Past the segment's end,
  // (13, 4) is 5 from (10, 0), less the radius 1 gives 4.
  const Case cases[] = {
      {"circle centre", shapes::circle({5, 5}, {5, 5}, 3), -3.0f},
      {"circle outside", shapes::circle({10, 5}, {5, 5}, 3), 2.0f},
      {"box side", shapes::box({14, 5}, {5, 5}, {4, 2}), 5.0f},
      {"box inside", shapes::box({5, 5}, {5, 5}, {4, 2}), -2.0f},
      {"rounded corner", shapes::box({9, 7}, {5, 5}, {4, 2}, 2), std::sqrt(8.0f) - 2.0f},
      {"segment middle", shapes::segment({5, 3}, {0, 0}, {10, 0}, 1), 2.0f},
      {"segment past its end", shapes::segment({13, 4}, {0, 0}, {10, 0}, 1), 4.0f},
      {"triangle inside", shapes::triangle({3, 5}, {2, 2}, {2, 8}, {8, 5}) < 0.0f ? -1.0f : 1.0f,
       -1.0f},
      {"triangle outside", shapes::triangle({1, 5}, {2, 2}, {2, 8}, {8, 5}), 1.0f},
      {"triangle wound the other way", shapes::triangle({1, 5}, {2, 2}, {8, 5}, {2, 8}), 1.0f},
  };
  for (const Case& c : cases) EXPECT_NEAR(c.got, c.want, 1e-4f) << c.what;
}

// What a coat does to every pixel, sampled at every pixel centre: the painter must give exactly
// this picture, however it finds the pixels a shape covers.
struct Coat {
  sb::SpritePainter::Distance shape;
  Vec4 color;
  // When set, the coat only removes alpha and its color is not used.
  bool cut = false;
};

// Rounds to bytes after each coat, so the next one blends over rounded values and the order of
// coats matters.
sb::Bitmap paintedPixelByPixel(int w, int h, const std::vector<Coat>& coats) {
  sb::Bitmap s(w, h);
  for (const Coat& coat : coats)
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // A distance of -0.5 or less covers the pixel fully, 0 covers half of it and 0.5 or more
        // leaves it alone.
        const float covered = std::clamp(0.5f - coat.shape({x + 0.5f, y + 0.5f}), 0.0f, 1.0f);
        std::uint8_t* p = s.at(x, y);
        if (coat.cut) {
          // Only alpha shrinks; the colour bytes stay even where the pixel becomes fully
          // transparent.
          p[3] = static_cast<std::uint8_t>(std::lround(p[3] * (1.0f - covered)));
          continue;
        }
        const float a = covered * coat.color.a;
        // Also keeps out above zero for the division below.
        if (a <= 0.0f) continue;
        // What shows through of the paint beneath. Glass of alpha 0.45 over opaque gold leaves
        // 0.55, so red becomes 0.2 * 0.45 + 1.0 * 0.55 = 0.64, stored as 163.
        const float below = p[3] / 255.0f * (1.0f - a);
        const float out = a + below;
        for (int c = 0; c < 3; ++c)
          p[c] = static_cast<std::uint8_t>(std::lround(
              std::clamp((coat.color[c] * a + p[c] / 255.0f * below) / out, 0.0f, 1.0f) * 255.0f));
        p[3] = static_cast<std::uint8_t>(std::lround(out * 255.0f));
      }
  return s;
}

TEST(SpritePainter, PaintsTheSamePictureAsSamplingEveryPixel) {
  const Vec4 gold{1.0f, 0.8f, 0.2f, 1.0f}, glass{0.2f, 0.4f, 0.9f, 0.45f};
  // A disc with eight teeth, 45 degrees apart. The point is turned instead of the box, and the
  // smallest distance joins the shapes. Each tooth is centred 34 out with a half height of 10, so
  // it reaches from 24 to 44.
  auto gear = [](Vec2 p) {
    const Vec2 c(70.0f, 45.0f);
    float d = shapes::circle(p, c, 30.0f);
    for (int i = 0; i < 8; ++i) {
      const float a = static_cast<float>(i) * 0.785398f;
      const Vec2 q = c + Vec2(std::cos(a) * (p - c).x + std::sin(a) * (p - c).y,
                              -std::sin(a) * (p - c).x + std::cos(a) * (p - c).y);
      d = std::min(d, shapes::box(q, c + Vec2(0, -34), {8, 10}, 3));
    }
    return d;
  };
  struct Case {
    const char* what;
    int w, h;
    std::vector<Coat> coats;
  };
  // Each case strains a different shortcut. The hairline's distance never falls below -0.3, so its
  // coverage peaks at 0.8 and no pixel is full. The edge at 32 runs between pixel centres, so
  // coverage jumps from 1 to 0 with nothing in between.
  const std::vector<Case> cases = {
      {"a large rounded plate, sizes no multiple of a block",
       470,
       331,
       {{[](Vec2 p) {
           return shapes::box(p, {235, 165.5f}, {235, 165.5f}, 24);
         },
         gold}}},
      {"a hairline ring, thinner than a pixel",
       97,
       61,
       {{[](Vec2 p) {
           return std::abs(shapes::circle(p, {48, 30}, 25)) - 0.3f;
         },
         gold}}},
      {"an edge along a block's border", 64, 64, {{[](Vec2 p) { return p.x - 32.0f; }, gold}}},
      {"see-through coats over a turned gear, with a hole cut",
       140,
       90,
       {{gear, gold},
        {[](Vec2 p) {
           return shapes::segment(p, {5, 80}, {135, 10}, 6);
         },
         glass},
        {[](Vec2 p) {
           return shapes::circle(p, {70, 45}, 12);
         },
         {},
         true}}},
      {"a shape larger than the picture",
       3,
       2,
       {{[](Vec2 p) {
           return shapes::circle(p, {1, 1}, 40);
         },
         glass}}},
      {"a triangle grown by a constant, and a shape that misses",
       128,
       128,
       {{[](Vec2 p) {
           return shapes::triangle(p, {44, 30}, {44, 98}, {98, 64}) - 9.0f;
         },
         gold},
        {[](Vec2 p) {
           return shapes::circle(p, {500, 500}, 10);
         },
         gold}}},
  };
  for (const Case& c : cases) {
    sb::SpritePainter painter(c.w, c.h);
    for (const Coat& coat : c.coats) {
      if (coat.cut)
        painter.cut(coat.shape);
      else
        painter.fill(coat.shape, coat.color);
    }
    // Compares every byte with no tolerance, including the colour left under transparent pixels.
    EXPECT_EQ(painter.done()->pixels().rgba, paintedPixelByPixel(c.w, c.h, c.coats).rgba) << c.what;
  }
}

}  // namespace
