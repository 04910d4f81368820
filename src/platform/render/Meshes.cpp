/*
 * Builds boxes, cylinders, wedges and swept road strips from triangles whose winding is settled by
 * an outward direction given with each face. Roads take two steps: loopFrames() or turnFrames()
 * lays out cross-sections along a path, and ribbonMesh() joins each neighbouring pair into a slab.
 * The solids are built directly, each from its own dimensions.
 */
#include "platform/render/Meshes.h"

#include <cmath>

namespace sb {
namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a triangle turned so that its face normal points along `outward`; the renderer lights
// faces by that normal.
void addTriangle(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 outward) {
  // Only the sign of the product counts, so `outward` need not be a unit vector, nor exactly
  // square to the face.
  if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) std::swap(b, c);
  const auto base = static_cast<std::uint32_t>(m.positions.size());
  m.positions.insert(m.positions.end(), {a, b, c});
  m.indices.insert(m.indices.end(), {base, base + 1, base + 2});
}

// The corners go round the edge in order, and a to c is the cut. Each half is turned on its own,
// so a quad that is slightly twisted, as in a banked ribbon, still faces outwards throughout.
void addQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 outward) {
  addTriangle(m, a, b, c, outward);
  addTriangle(m, a, c, d, outward);
}

}  // namespace

std::shared_ptr<const Mesh> boxMesh(Vec3 size) {
  auto m = std::make_shared<Mesh>();
  const Vec3 h = size * 0.5f;
  // Turns a corner given as signs into a position, so each face below reads as a pattern of -1 and
  // 1.
  auto p = [&](float x, float y, float z) { return Vec3(x * h.x, y * h.y, z * h.z); };
  addQuad(*m, p(-1, -1, 1), p(1, -1, 1), p(1, 1, 1), p(-1, 1, 1), {0, 0, 1});
  addQuad(*m, p(-1, -1, -1), p(-1, 1, -1), p(1, 1, -1), p(1, -1, -1), {0, 0, -1});
  addQuad(*m, p(1, -1, -1), p(1, 1, -1), p(1, 1, 1), p(1, -1, 1), {1, 0, 0});
  addQuad(*m, p(-1, -1, -1), p(-1, -1, 1), p(-1, 1, 1), p(-1, 1, -1), {-1, 0, 0});
  addQuad(*m, p(-1, 1, -1), p(-1, 1, 1), p(1, 1, 1), p(1, 1, -1), {0, 1, 0});
  addQuad(*m, p(-1, -1, -1), p(1, -1, -1), p(1, -1, 1), p(-1, -1, 1), {0, -1, 0});
  return m;
}

std::shared_ptr<const Mesh> cylinderMesh(float radius, float height, int sides) {
  auto m = std::make_shared<Mesh>();
  const float top = height * 0.5f;
  for (int i = 0; i < sides; ++i) {
    const float a0 = 2.0f * kPi * i / sides;
    const float a1 = 2.0f * kPi * (i + 1) / sides;
    const Vec3 r0(std::cos(a0) * radius, 0.0f, std::sin(a0) * radius);
    const Vec3 r1(std::cos(a1) * radius, 0.0f, std::sin(a1) * radius);
    const Vec3 up(0.0f, top, 0.0f);
    // The sum of the two radii points through the middle of the facet, which is its outward
    // direction.
    addQuad(*m, r0 - up, r1 - up, r1 + up, r0 + up, r0 + r1);
    addTriangle(*m, up, r0 + up, r1 + up, {0, 1, 0});
    addTriangle(*m, -up, r1 - up, r0 - up, {0, -1, 0});
  }
  return m;
}

std::shared_ptr<const Mesh> rampMesh(float width, float length, float height) {
  auto m = std::make_shared<Mesh>();
  const float w = width * 0.5f;
  const Vec3 a(-w, 0, 0), b(w, 0, 0), c(w, 0, length), d(-w, 0, length);
  const Vec3 e(w, height, length), f(-w, height, length);
  // The sign depends on the corner order, hence the choice below: width 2, length 4 and height 1
  // give (0, -8, 2), which is turned into (0, 8, -2), up and back towards the low end.
  const Vec3 slope = glm::cross(e - b, a - b);
  addQuad(*m, a, b, e, f, slope.y > 0.0f ? slope : -slope);
  addQuad(*m, a, b, c, d, {0, -1, 0});
  addQuad(*m, d, c, e, f, {0, 0, 1});
  addTriangle(*m, b, c, e, {1, 0, 0});
  addTriangle(*m, a, d, f, {-1, 0, 0});
  return m;
}

std::shared_ptr<const Mesh> ribbonMesh(const std::vector<RibbonFrame>& frames, float width,
                                       float thickness) {
  auto m = std::make_shared<Mesh>();
  const float w = width * 0.5f;
  // Fewer than two frames give an empty mesh, and the two ends of the strip get no faces.
  for (std::size_t i = 0; i + 1 < frames.size(); ++i) {
    const RibbonFrame& f0 = frames[i];
    const RibbonFrame& f1 = frames[i + 1];
    const Vec3 l0 = f0.center - f0.right * w, r0 = f0.center + f0.right * w;
    const Vec3 l1 = f1.center - f1.right * w, r1 = f1.center + f1.right * w;
    // The frames' centres lie on the driving surface; the thickness hangs below it, along each
    // frame's own down.
    const Vec3 d0 = -f0.up * thickness, d1 = -f1.up * thickness;
    // The sum of both ends' directions serves as outward, so it turns with the road even upside
    // down in a loop. Neighbouring frames must therefore differ by well under half a turn.
    const Vec3 up = f0.up + f1.up;
    const Vec3 right = f0.right + f1.right;
    addQuad(*m, l0, r0, r1, l1, up);
    addQuad(*m, l0 + d0, r0 + d0, r1 + d1, l1 + d1, -up);
    addQuad(*m, r0, r0 + d0, r1 + d1, r1, right);
    addQuad(*m, l0, l0 + d0, l1 + d1, l1, -right);
  }
  return m;
}

std::vector<RibbonFrame> loopFrames(float radius, float sideShift, int segments) {
  std::vector<RibbonFrame> frames;
  // Both ends are included, so there is one frame more than `segments`, which must be at least 1
  // for the division below.
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / segments;
    const float a = 2.0f * kPi * t;
    // Around a circle in the y-z plane, rising forward first; the inside of the loop is up.
    const Vec3 center(sideShift * t, radius - std::cos(a) * radius, std::sin(a) * radius);
    // This is the derivative of the centre by angle, divided by the radius, so the sideways drift
    // tilts the heading a little along x.
    const Vec3 heading =
        glm::normalize(Vec3(sideShift / (2.0f * kPi * radius), std::sin(a), std::cos(a)));
    // Points at the circle's centre: with radius 10, a quarter of the way round is at y = 10, z =
    // 10 and up is (0, 0, -1). It stays square to the heading whatever the drift.
    const Vec3 up(0.0f, std::cos(a), -std::sin(a));
    frames.push_back({center, glm::normalize(glm::cross(up, heading)), up});
  }
  return frames;
}

std::vector<RibbonFrame> turnFrames(float radius, float angleDegrees, float bankDegrees,
                                    int segments) {
  std::vector<RibbonFrame> frames;
  const float total = glm::radians(std::abs(angleDegrees));
  // The angle's size sets how far the path goes, and its sign only mirrors x.
  const float side = angleDegrees >= 0.0f ? 1.0f : -1.0f;
  for (int i = 0; i <= segments; ++i) {
    const float t = static_cast<float>(i) / segments;
    const float a = total * t;
    // A right turn of 90 degrees with radius 20 ends at (20, 0, 20), heading along +x.
    const Vec3 center(side * (radius - std::cos(a) * radius), 0.0f, std::sin(a) * radius);
    const Vec3 heading(side * std::sin(a), 0.0f, std::cos(a));
    const Vec3 flatRight(std::cos(a), 0.0f, -side * std::sin(a));
    // Banked most in the middle of the turn, leaning into it.
    const float bank = glm::radians(bankDegrees) * std::sin(kPi * t) * -side;
    const Quat lean = glm::angleAxis(bank, heading);
    // The lean turns about the centre line, so the inner edge drops as far as the outer one rises
    // and the centre stays at height 0.
    frames.push_back({center, lean * flatRight, lean * Vec3(0, 1, 0)});
  }
  return frames;
}

}  // namespace sb
