/*
 * Pins the pixels of the generated shapes in two ways. Spot checks read the alpha at chosen points
 * of a rounded rectangle, a disc and an arrow. A second test then builds whole bitmaps by brute
 * force from signed distance functions and compares them byte for byte with the rounded rectangles
 * and discs; the arrow has the spot checks alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "platform/ui/Sprites.h"

namespace {

float alpha(const sb::Sprite& s, int x, int y) { return s.pixels().color(x, y).a; }

TEST(Sprites, ShapesAreOpaqueInsideClearOutsideAndSoftOnTheEdge) {
  const auto round = sb::roundedRectSprite(100, 60, 20);
  EXPECT_EQ(alpha(*round, 50, 30), 1.0f);
  EXPECT_EQ(alpha(*round, 0, 0), 0.0f) << "the corner is cut";
  EXPECT_EQ(alpha(*round, 50, 0), 1.0f) << "the straight top edge is full";

  const auto dot = sb::circleSprite(40);
  EXPECT_EQ(alpha(*dot, 20, 20), 1.0f);
  EXPECT_EQ(alpha(*dot, 1, 1), 0.0f);
  int soft = 0;
  // Row 20 crosses the rim once on each side, so one partly covered pixel per crossing is the
  // limit: at x = 0 the centre lies about 19.51 from the middle, a coverage of roughly 0.99.
  for (int x = 0; x < 40; ++x) soft += alpha(*dot, x, 20) > 0.0f && alpha(*dot, x, 20) < 1.0f;
  EXPECT_LE(soft, 2);

  const auto right = sb::arrowSprite(50);
  const auto left = sb::arrowSprite(50, true);
  EXPECT_EQ(alpha(*right, 38, 25), 1.0f) << "near the tip";
  EXPECT_EQ(alpha(*right, 12, 25), 1.0f);
  EXPECT_EQ(alpha(*right, 5, 25), 0.0f) << "behind the base is clear";
  EXPECT_EQ(alpha(*left, 11, 25), 1.0f) << "mirrored";
  EXPECT_EQ(alpha(*left, 45, 25), 0.0f);
}

// Every pixel white, its alpha the coverage of the shape's distance at the pixel's centre: the
// sprites must be exactly this, however their pixels are found.
sb::Bitmap sampledEveryPixel(int w, int h, const std::function<float(float, float)>& distance) {
  sb::Bitmap s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint8_t* p = s.at(x, y);
      p[0] = p[1] = p[2] = 255;
      // Coverage falls from 1 to 0 across one pixel centred on the outline. A distance of 0 gives
      // 0.5, stored as 128; the last 0.5f rounds, since the cast truncates.
      p[3] = static_cast<std::uint8_t>(
          std::clamp(0.5f - distance(x + 0.5f, y + 0.5f), 0.0f, 1.0f) * 255.0f + 0.5f);
    }
  return s;
}

TEST(Sprites, AreTheSameAsSamplingEveryPixel) {
  auto rounded = [](int w, int h, float r) {
    return [=](float x, float y) {
      // Folds the point into one quadrant, measured from the corner circle's centre. For 97x33
      // with radius 12, pixel (0, 0) gives 11.5 both ways, so its distance is about 4.3 and it is
      // clear.
      const float qx = std::abs(x - w * 0.5f) - (w * 0.5f - r);
      const float qy = std::abs(y - h * 0.5f) - (h * 0.5f - r);
      return std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) -
             r;
    };
  };
  struct Case {
    const char* what;
    std::shared_ptr<const sb::Sprite> got;
    int w, h;
    std::function<float(float, float)> distance;
  };
  const std::vector<Case> cases = {
      {"a wide plate", sb::roundedRectSprite(580, 320, 8), 580, 320, rounded(580, 320, 8)},
      {"a plate no multiple of a block", sb::roundedRectSprite(97, 33, 12), 97, 33,
       rounded(97, 33, 12)},
      {"a pill", sb::roundedRectSprite(96, 32, 16), 96, 32, rounded(96, 32, 16)},
      {"a disc", sb::circleSprite(96), 96, 96,
       [](float x, float y) { return std::hypot(x - 48.0f, y - 48.0f) - 48.0f; }},
      {"a dot", sb::circleSprite(3), 3, 3,
       [](float x, float y) { return std::hypot(x - 1.5f, y - 1.5f) - 1.5f; }},
  };
  for (const Case& c : cases)
    EXPECT_EQ(c.got->pixels().rgba, sampledEveryPixel(c.w, c.h, c.distance).rgba) << c.what;
}

}  // namespace
