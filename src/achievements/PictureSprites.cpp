/*
 * Draws icons from formulas instead of image files. Each named shape is a yes-or-no test on a
 * point, and draw samples that test across the pixel grid and turns the share of hits into alpha.
 * spriteOf looks the name up in the shape table and keeps the result in a cache that lasts as long
 * as the program, so later requests for a name share one sprite. The picture's colour and label
 * play no part here and are left to the caller.
 */
#include "achievements/PictureSprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr int kSize = 64;
constexpr float kPi = 3.14159265f;

// A shape is a test on the square from -1 to 1 (y up).
using Shape = std::function<bool(float x, float y)>;

bool disc(float x, float y, float cx, float cy, float r) {
  return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
}
bool ring(float x, float y, float r0, float r1) {
  const float d = std::sqrt(x * x + y * y);
  return d >= r0 && d <= r1;
}
bool box(float x, float y, float x0, float y0, float x1, float y1) {
  return x >= x0 && x <= x1 && y >= y0 && y <= y1;
}
bool star(float x, float y, float outer, float inner, int points) {
  const float r = std::sqrt(x * x + y * y);
  // Passing x first measures the angle from straight up, which puts a tip at the top.
  float a = std::atan2(x, y);
  const float step = kPi / points;
  // atan2 can be negative, so a full turn is added before the remainder folds all points onto one
  // sector. With 5 points a sector is 72 degrees: an angle of 0 gives t = 1 and the outer radius,
  // 36 degrees gives t = 0 and the inner one.
  a = std::fmod(a + 2.0f * kPi, 2.0f * step);
  const float t = std::abs(a - step) / step;  // 0 at an inner corner, 1 at a tip
  return r <= inner + (outer - inner) * t;
}

const std::map<std::string, Shape>& shapes() {
  static const std::map<std::string, Shape> table = {
      {"padlock",
       [](float x, float y) {
         return box(x, y, -0.55f, -0.8f, 0.55f, 0.15f) ||
                (ring(x, y - 0.15f, 0.28f, 0.45f) && y > 0.15f);
       }},
      {"flag",
       [](float x, float y) {
         // A pole and a chequered cloth with cells 0.25 wide. Adding 1 keeps the coordinates
         // positive, so the cast rounds down evenly. At (0, 0.2) the cells are 4 + 4, even and
         // filled; at (0.3, 0.2) they are 5 + 4, odd and clear.
         return box(x, y, -0.7f, -0.9f, -0.55f, 0.9f) ||
                (box(x, y, -0.55f, 0.1f, 0.7f, 0.85f) &&
                 ((static_cast<int>((x + 1.0f) * 4.0f) + static_cast<int>((y + 1.0f) * 4.0f)) % 2 ==
                  0));
       }},
      {"tyre",
       [](float x, float y) { return ring(x, y, 0.35f, 0.9f) && !ring(x, y, 0.55f, 0.6f); }},
      {"star", [](float x, float y) { return star(x, y, 0.95f, 0.4f, 5); }},
      {"coin",
       [](float x, float y) { return disc(x, y, 0, 0, 0.85f) && !ring(x, y, 0.6f, 0.68f); }},
      {"ramp",
       [](float x, float y) { return y >= -0.7f && y <= -0.7f + (x + 0.9f) * 0.75f && x <= 0.9f; }},
      {"loop",
       [](float x, float y) {
         // The ring's centre sits at y = -0.05, so its lowest point, -0.85, meets the bottom of
         // the bar.
         return ring(x, y + 0.05f, 0.5f, 0.8f) || box(x, y, -0.95f, -0.85f, 0.95f, -0.7f);
       }},
      {"wheel",
       [](float x, float y) {
         // sin(3a) is near zero at six angles 60 degrees apart, which makes six spokes. They run
         // to 0.75, past the rim's inner edge at 0.7, so no gap shows.
         return ring(x, y, 0.7f, 0.9f) || disc(x, y, 0, 0, 0.2f) ||
                (std::sqrt(x * x + y * y) < 0.75f &&
                 std::abs(std::sin(3.0f * std::atan2(y, x))) < 0.12f);
       }},
      {"drift",
       [](float x, float y) {
         const float curve = 0.45f * std::sin(x * 2.6f);
         return std::abs(y - curve) < 0.16f && std::abs(x) < 0.9f;
       }},
      {"road",
       [](float x, float y) {
         // Half the road's width grows from 0.25 at the top to 0.88 at the bottom, which gives the
         // perspective.
         const float half = 0.25f + (0.9f - y) * 0.35f;
         const bool inside = std::abs(x) <= half && y > -0.9f && y < 0.9f;
         const bool dash = std::abs(x) < 0.06f && static_cast<int>((y + 1.0f) * 5.0f) % 2 == 0;
         return inside && !dash;
       }},
      {"drop",
       [](float x, float y) {
         return box(x, y, -0.2f, -0.1f, 0.2f, 0.9f) ||
                (y <= -0.1f && y >= -0.9f && std::abs(x) <= (y + 0.9f) * 0.75f);
       }},
      {"moon",
       [](float x, float y) { return disc(x, y, 0, 0, 0.85f) && !disc(x, y, 0.4f, 0.25f, 0.7f); }},
      {"trophy",
       [](float x, float y) {
         return (disc(x, y, 0, 0.35f, 0.6f) && y > 0.0f) ||
                box(x, y, -0.12f, -0.55f, 0.12f, 0.05f) || box(x, y, -0.5f, -0.85f, 0.5f, -0.55f) ||
                (ring(x + 0.62f, y - 0.5f, 0.12f, 0.24f)) ||
                ring(x - 0.62f, y - 0.5f, 0.12f, 0.24f);
       }},
      {"flame",
       [](float x, float y) {
         // The width shrinks to 0 at the tip, y = 0.95, and the second factor rounds the base off
         // to 0 at y = -0.9. Both max calls keep sqrt away from negative values in the rows beyond
         // those ends.
         const float width =
             0.7f * std::sqrt(std::max(0.0f, (0.95f - y) / 1.9f)) *
             (y < -0.3f ? std::sqrt(std::max(0.0f, 1.0f - (-0.3f - y) * (-0.3f - y) / 0.36f))
                        : 1.0f);
         return y > -0.9f && std::abs(x) <= width;
       }},
      {"crown",
       [](float x, float y) {
         // The cosine peaks at x = 0 and x = +-2/3, giving three teeth that reach 0.75 with
         // valleys at 0.15 between them.
         const float teeth = 0.15f + 0.6f * std::abs(std::cos(x * kPi * 1.5f));
         return std::abs(x) < 0.85f && y > -0.6f && y < teeth;
       }},
      {"question",
       [](float x, float y) {
         return (ring(x, y - 0.35f, 0.3f, 0.5f) && !(x < 0.0f && y < 0.35f)) ||
                box(x, y, -0.1f, -0.35f, 0.1f, -0.05f) || disc(x, y, 0, -0.7f, 0.14f);
       }},
      {"coins",
       [](float x, float y) {
         return box(x, y, -0.7f, -0.8f, 0.7f, -0.45f) || box(x, y, -0.6f, -0.35f, 0.8f, 0.0f) ||
                box(x, y, -0.8f, 0.1f, 0.6f, 0.45f) || disc(x, y, 0.0f, 0.7f, 0.22f);
       }},
      {"spin",
       [](float x, float y) {
         // Shifted to run from 0 to a full turn, so that the cast below numbers the 45 degree
         // sectors from 0 and every second one is filled.
         const float a = std::atan2(y, x) + kPi;
         return disc(x, y, 0, 0, 0.9f) &&
                (static_cast<int>(a / (kPi / 4.0f)) % 2 == 0 || disc(x, y, 0, 0, 0.15f));
       }},
      {"none", [](float, float) { return false; }},
  };
  return table;
}

std::shared_ptr<const sb::Sprite> draw(Shape inside) {
  return std::make_shared<sb::Sprite>(kSize, kSize, [inside](sb::Bitmap& sprite) {
    // Four samples a pixel keep the edges soft at the sizes the list shows them.
    for (int py = 0; py < kSize; ++py)
      for (int px = 0; px < kSize; ++px) {
        int hits = 0;
        for (int s = 0; s < 4; ++s) {
          // The samples sit at 0.25 and 0.75 of the pixel in both directions. Rows count downwards
          // while shapes have y up, hence the reversed sign for y.
          const float x = ((px + 0.25f + 0.5f * (s % 2)) / kSize) * 2.0f - 1.0f;
          const float y = 1.0f - ((py + 0.25f + 0.5f * (s / 2)) / kSize) * 2.0f;
          hits += inside(x, y) ? 1 : 0;
        }
        std::uint8_t* p = sprite.at(px, py);
        p[0] = p[1] = p[2] = 255;
        // Two hits of four give 2 * 255 / 4 = 127, and four give 255.
        p[3] = static_cast<std::uint8_t>(hits * 255 / 4);
      }
  });
}

}  // namespace

std::shared_ptr<const sb::Sprite> spriteOf(const Laurelite::Main::Picture& picture) {
  static std::map<std::string, std::shared_ptr<const sb::Sprite>> drawn;
  auto it = drawn.find(picture.shape);
  if (it != drawn.end()) return it->second;
  const auto& table = shapes();
  auto shape = table.find(picture.shape);
  auto sprite =
      draw(shape != table.end() ? shape->second
                                : Shape([](float x, float y) { return disc(x, y, 0, 0, 0.8f); }));
  // An unknown name is cached under its own key too, so its disc is drawn once.
  drawn.emplace(picture.shape, sprite);
  return sprite;
}

// True for "none" as well, although that drawing is fully transparent.
bool knownShape(const std::string& shape) { return shapes().count(shape) > 0; }
