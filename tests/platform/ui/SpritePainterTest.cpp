#include <gtest/gtest.h>

#include "platform/ui/SpritePainter.h"

namespace {

using sb::Vec2;
using sb::Vec4;
namespace shapes = sb::shapes;

TEST(SpritePainter, CoatsLieOverEachOtherAndCutsMakeHoles) {
  // A gold disc, a dark ring painted over its rim, and a hole punched in the middle.
  sb::SpritePainter painter(64, 64);
  const Vec2 c(32.0f);
  painter.fill([&](Vec2 p) { return shapes::circle(p, c, 30.0f); }, {1.0f, 0.8f, 0.2f, 1.0f})
      .fill([&](Vec2 p) { return std::abs(shapes::circle(p, c, 26.0f)) - 2.0f; },
            {0.5f, 0.3f, 0.0f, 1.0f})
      .cut([&](Vec2 p) { return shapes::circle(p, c, 8.0f); });
  const auto s = painter.done();
  EXPECT_EQ(s->color(32, 32).a, 0.0f) << "the hole";
  const Vec4 gold = s->color(32 + 18, 32);
  EXPECT_NEAR(gold.g, 0.8f, 0.01f) << "the first coat between hole and ring";
  EXPECT_EQ(gold.a, 1.0f);
  const Vec4 ring = s->color(32 + 26, 32);
  EXPECT_NEAR(ring.r, 0.5f, 0.01f) << "the ring covers the disc";
  EXPECT_EQ(ring.a, 1.0f);
  EXPECT_EQ(s->color(1, 1).a, 0.0f) << "outside every shape";
}

TEST(SpritePainter, HalfCoverageBlendsColourAndAlphaOnTheEdge) {
  sb::SpritePainter painter(4, 1);
  // The edge passes through the second pixel's centre: half of it is covered.
  painter.fill([](Vec2 p) { return p.x - 1.5f; }, {1.0f, 1.0f, 1.0f, 1.0f});
  const auto s = painter.done();
  EXPECT_EQ(s->color(0, 0).a, 1.0f);
  EXPECT_NEAR(s->color(1, 0).a, 0.5f, 0.01f);
  EXPECT_NEAR(s->color(1, 0).r, 1.0f, 0.01f) << "straight alpha keeps the colour";
  EXPECT_EQ(s->color(2, 0).a, 0.0f);
}

TEST(SpritePainter, DistancesOfTheShapes) {
  // Table: shape, point, expected signed distance.
  struct Case {
    const char* what;
    float got;
    float want;
  };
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

}  // namespace
