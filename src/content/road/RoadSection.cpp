/*
 * Sweeps cross-sections along a line to make road meshes, and lays out that line. A Course
 * collects straights and flat arcs, `sample` turns them into stations, and the append functions
 * join consecutive stations into quads, placing corners through `profilePoint`. They add to the
 * mesh they are given, so several parts can be gathered into one. Winding follows one convention:
 * a triangle faces the side from which its corners run counter-clockwise.
 */
#include "content/road/RoadSection.h"

#include <algorithm>
#include <cmath>

namespace road {

const std::vector<ProfilePoint>& flatProfile() {
  static const std::vector<ProfilePoint> p = {{-1.0f, 0.0f}, {1.0f, 0.0f}};
  return p;
}

// The middle 70% of the width stays level and the outer 15% on each side climbs to the bank
// height. With width 10 and bank 2, the level part ends 3.5 from the centre and the edges stand 5
// out and 2 up.
const std::vector<ProfilePoint>& bankedProfile() {
  static const std::vector<ProfilePoint> p = {
      {-1.0f, 1.0f}, {-0.7f, 0.0f}, {0.7f, 0.0f}, {1.0f, 1.0f}};
  return p;
}

// `bank` counts only where `rise` is not 0, so the flat profile ignores it.
sb::Vec3 profilePoint(const Station& s, const ProfilePoint& p) {
  return s.center + s.right * (p.across * s.width * 0.5f) + s.up * (p.rise * s.bank);
}

namespace {

std::uint32_t addVertex(sb::Mesh& mesh, const sb::Vec3& p) {
  mesh.positions.push_back(p);
  return static_cast<std::uint32_t>(mesh.positions.size() - 1);
}

void addTriangle(sb::Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
  mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// Quad a-b-c-d (a, b at one station left to right; d, c at the next), facing `flip` ? down : up.
void addQuad(sb::Mesh& mesh, const sb::Vec3& a, const sb::Vec3& b, const sb::Vec3& c,
             const sb::Vec3& d, bool flip) {
  // Each quad brings its own four vertices; neighbouring quads repeat positions rather than share
  // indices.
  const std::uint32_t ia = addVertex(mesh, a), ib = addVertex(mesh, b), ic = addVertex(mesh, c),
                      id = addVertex(mesh, d);
  if (flip) {
    addTriangle(mesh, ia, ib, ic);
    addTriangle(mesh, ia, ic, id);
  } else {
    addTriangle(mesh, ia, ic, ib);
    addTriangle(mesh, ia, id, ic);
  }
}

}  // namespace

void appendSurface(sb::Mesh& mesh, const Section& section,
                   const std::vector<ProfilePoint>& profile) {
  // The sizes are unsigned, so the test adds 1 to `i` instead of taking 1 from the size, which
  // would wrap round on an empty section. A lone station makes no band.
  for (std::size_t i = 0; i + 1 < section.size(); ++i)
    for (std::size_t j = 0; j + 1 < profile.size(); ++j)
      addQuad(mesh, profilePoint(section[i], profile[j]), profilePoint(section[i], profile[j + 1]),
              profilePoint(section[i + 1], profile[j + 1]),
              profilePoint(section[i + 1], profile[j]), false);
}

void appendSlab(sb::Mesh& mesh, const Section& section, const std::vector<ProfilePoint>& profile,
                float thickness) {
  appendSurface(mesh, section, profile);
  // Measured along the station's own `up`, not world y, so the slab keeps its depth where a
  // station is tilted.
  auto below = [&](const Station& s, const ProfilePoint& p) {
    return profilePoint(s, p) - s.up * thickness;
  };
  const ProfilePoint& left = profile.front();
  const ProfilePoint& right = profile.back();
  for (std::size_t i = 0; i + 1 < section.size(); ++i) {
    const Station& s0 = section[i];
    const Station& s1 = section[i + 1];
    for (std::size_t j = 0; j + 1 < profile.size(); ++j)
      addQuad(mesh, below(s0, profile[j]), below(s0, profile[j + 1]), below(s1, profile[j + 1]),
              below(s1, profile[j]), true);
    // Edges: the outer face of each side, wound to face outwards.
    addQuad(mesh, below(s0, left), profilePoint(s0, left), profilePoint(s1, left), below(s1, left),
            false);
    // The same corner order as on the left would face inwards here, hence the flip.
    addQuad(mesh, below(s0, right), profilePoint(s0, right), profilePoint(s1, right),
            below(s1, right), true);
  }
}

void appendMarkings(sb::Mesh& mesh, const Section& section,
                    const std::vector<ProfilePoint>& profile, float inset, float width,
                    bool dashes) {
  constexpr float kLift = 0.02f;
  constexpr float kDash = 2.0f;  // paint and gap alike
  // A point `metres` in from an edge, towards the next point of the profile.
  auto in = [&](const Station& s, const ProfilePoint& edge, const ProfilePoint& next,
                float metres) {
    // The stripe follows the slope between the outermost two profile points, so on a banked road
    // it lies on the climbing side and `metres` runs along that slope. The two points must not
    // coincide, as their difference is normalised.
    const sb::Vec3 a = profilePoint(s, edge), b = profilePoint(s, next);
    return a + glm::normalize(b - a) * metres + s.up * kLift;
  };
  const std::size_t n = profile.size();
  float along = 0.0f;
  for (std::size_t i = 0; i + 1 < section.size(); ++i) {
    const Station& s0 = section[i];
    const Station& s1 = section[i + 1];
    const float step = glm::length(s1.center - s0.center);
    for (int side = 0; side < 2; ++side) {
      // Both stripes are built from the edge inwards, so the right one runs right to left and
      // needs the flip to face up. The profile must have at least two points.
      const ProfilePoint& edge = side == 0 ? profile[0] : profile[n - 1];
      const ProfilePoint& next = side == 0 ? profile[1] : profile[n - 2];
      addQuad(mesh, in(s0, edge, next, inset), in(s0, edge, next, inset + width),
              in(s1, edge, next, inset + width), in(s1, edge, next, inset), side == 1);
    }
    // The band's midpoint decides for the whole band, so dashes begin and end at stations. With
    // steps of 1, midpoints 0.5 and 1.5 are painted, 2.5 and 3.5 stay bare, and 4.5 opens the next
    // dash.
    if (dashes && std::fmod(along + 0.5f * step, 2.0f * kDash) < kDash) {
      const float h = width * 0.5f;
      const sb::Vec3 lift0 = s0.up * kLift, lift1 = s1.up * kLift;
      addQuad(mesh, s0.center - s0.right * h + lift0, s0.center + s0.right * h + lift0,
              s1.center + s1.right * h + lift1, s1.center - s1.right * h + lift1, false);
    }
    along += step;
  }
}

void appendFan(sb::Mesh& mesh, const sb::Vec3& corner, const std::vector<sb::Vec3>& rim,
               const sb::Vec3& up) {
  for (std::size_t i = 0; i + 1 < rim.size(); ++i) {
    const std::uint32_t a = addVertex(mesh, corner), b = addVertex(mesh, rim[i]),
                        c = addVertex(mesh, rim[i + 1]);
    // Testing each triangle against `up` lets the rim run in either direction.
    if (glm::dot(glm::cross(rim[i] - corner, rim[i + 1] - corner), up) >= 0.0f)
      addTriangle(mesh, a, b, c);
    else
      addTriangle(mesh, a, c, b);
  }
}

void appendBox(sb::Mesh& mesh, const sb::Vec3& lo, const sb::Vec3& hi) {
  const std::uint32_t base = static_cast<std::uint32_t>(mesh.positions.size());
  // The bits of `i` pick the corner: 1 for high x, 2 for high y, 4 for high z, so corner 5 is high
  // x, low y, high z. The face table relies on this numbering, and its winding on `lo` being below
  // `hi` on each axis.
  for (int i = 0; i < 8; ++i)
    mesh.positions.push_back({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z});
  // Each face wound counter-clockwise seen from outside.
  const std::uint32_t faces[6][4] = {{0, 4, 6, 2}, {1, 3, 7, 5}, {0, 1, 5, 4},
                                     {2, 6, 7, 3}, {0, 2, 3, 1}, {4, 5, 7, 6}};
  for (const auto& f : faces) {
    addTriangle(mesh, base + f[0], base + f[1], base + f[2]);
    addTriangle(mesh, base + f[0], base + f[2], base + f[3]);
  }
}

// A heading along +x gives -z. The result stays level even for a sloping heading, but a vertical
// one has no right side and cannot be normalised.
sb::Vec3 rightOf(const sb::Vec3& heading) {
  return glm::normalize(glm::cross(sb::Vec3(0.0f, 1.0f, 0.0f), heading));
}

// The slope is zero at both ends, so ramps join level road without a kink. For a = 0, b = 10, x =
// 2.5, t is 0.25 and the result about 0.156. `a` and `b` must differ.
float smooth(float a, float b, float x) {
  const float t = std::clamp((x - a) / (b - a), 0.0f, 1.0f);
  return t * t * (3.0f - 2.0f * t);
}

Course::Course(sb::Vec3 start, sb::Vec3 heading)
    : start_(start), heading_(glm::normalize(sb::Vec3(heading.x, 0.0f, heading.z))) {}

void Course::straight(float length) {
  if (length <= 0.0f) return;
  segments_.push_back({length, 0.0f, 0.0f});
  length_ += length;
}

void Course::arc(float radius, float degrees) {
  const float length = radius * glm::radians(std::abs(degrees));
  segments_.push_back({length, radius, degrees});
  length_ += length;
}

// Uses up `s` segment by segment, carrying point and heading forward. With a straight of 10 and
// then a right arc of radius 20, s = 15 takes 10 from the straight and turns 5 / 20 = 0.25 radians
// on the arc. A distance past the end gives the end point.
void Course::at(float s, sb::Vec3& point, sb::Vec3& heading) const {
  point = start_;
  heading = heading_;
  for (const Segment& seg : segments_) {
    const float d = std::min(s, seg.length);
    if (seg.radius == 0.0f) {
      point += heading * d;
    } else {
      // Turning right about the centre on the right-hand side (left turns: the other side).
      const float sign = seg.degrees > 0.0f ? 1.0f : -1.0f;
      const sb::Vec3 toCentre = rightOf(heading) * (sign * seg.radius);
      const sb::Vec3 centre = point + toCentre;
      const float angle = d / seg.radius * sign;
      // Right turns (+x into -z) are positive rotations about +y.
      const sb::Quat turn = glm::angleAxis(angle, sb::Vec3(0.0f, 1.0f, 0.0f));
      point = centre + turn * (point - centre);
      heading = glm::normalize(turn * heading);
    }
    s -= d;
    if (s <= 0.0f) break;
  }
}

Section Course::sample(float spacing, const Shape& shape) const {
  std::vector<float> marks;
  float s0 = 0.0f;
  marks.push_back(0.0f);
  for (const Segment& seg : segments_) {
    // Rounding up keeps steps no longer than `spacing`: a segment of 10 at spacing 3 gets four
    // steps of 2.5. `spacing` must be positive.
    const int steps = std::max(1, static_cast<int>(std::ceil(seg.length / spacing)));
    for (int i = 1; i <= steps; ++i) marks.push_back(s0 + seg.length * i / steps);
    s0 += seg.length;
  }
  Section out;
  for (float s : marks) {
    Station st;
    sb::Vec3 heading;
    at(s, st.center, heading);
    st.right = rightOf(heading);
    // Shaping moves the centre but leaves `right` and `up` as the level course gave them.
    // Functions left unset keep the Station defaults.
    if (shape.sideways) st.center += st.right * shape.sideways(s);
    if (shape.height) st.center.y += shape.height(s);
    if (shape.width) st.width = shape.width(s);
    if (shape.bank) st.bank = shape.bank(s);
    out.push_back(st);
  }
  return out;
}

}  // namespace road
