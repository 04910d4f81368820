/*
 * Turns boxes, tapered blocks and cylinders into outward-facing triangles appended to one growing
 * mesh. A shape only lists its corner points and its faces as rings of point indices; convex()
 * repeats the solid mirrored if asked and finds a point inside it, and face() cuts each ring into
 * triangles turned away from that point, so shape code need not care about winding. add() goes
 * round this path and keeps the given triangles' own order, since a given mesh need not be convex.
 * build() hands out a copy of what has gathered so far.
 */
#include "platform/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace sb {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kHouseBevel = 0.06f;

}  // namespace

void MeshBuilder::face(const std::vector<Vec3>& points, const std::vector<int>& ring, Vec3 inside) {
  // A convex polygon as a fan from its first corner, turned to face away from `inside`.
  const Vec3& a = points[static_cast<std::size_t>(ring[0])];
  // A ring of n corners gives up to n - 2 triangles, and its corners must follow the polygon's
  // edge in either direction, or the fan would overlap itself.
  for (std::size_t i = 1; i + 1 < ring.size(); ++i) {
    Vec3 b = points[static_cast<std::size_t>(ring[i])];
    Vec3 c = points[static_cast<std::size_t>(ring[i + 1])];
    const Vec3 n = glm::cross(b - a, c - a);
    // The cross product's length is twice the triangle's area, so this drops triangles with
    // coincident corners, as when a taper's top narrows to an edge.
    if (glm::dot(n, n) < 1e-14f) continue;
    if (glm::dot(n, a - inside) < 0.0f) std::swap(b, c);
    // Each triangle gets three vertices of its own, so whatever smooths the mesh has to match
    // corners by position, not by index.
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    mesh_.positions.insert(mesh_.positions.end(), {a, b, c});
    mesh_.indices.insert(mesh_.indices.end(), {base, base + 1, base + 2});
  }
}

void MeshBuilder::convex(const std::vector<Vec3>& points,
                         const std::vector<std::vector<int>>& faces) {
  for (int copy = 0; copy < (mirror_ ? 2 : 1); ++copy) {
    std::vector<Vec3> p = points;
    if (copy == 1)
      for (Vec3& q : p) q.x = -q.x;
    // The mean of a convex solid's corners lies inside it. It is taken afresh for the mirrored
    // copy, whose negated x would otherwise leave it on the wrong side; face() then settles the
    // winding of both copies alike.
    Vec3 inside(0.0f);
    for (const Vec3& q : p) inside += q;
    inside /= static_cast<float>(p.size());
    for (const auto& ring : faces) face(p, ring, inside);
  }
}

MeshBuilder& MeshBuilder::box(Vec3 centre, Vec3 size, float bevel) {
  const Vec3 h = size * 0.5f;
  const float smallest = std::min({size.x, size.y, size.z});
  float b = bevel < 0.0f ? kHouseBevel * smallest : bevel;
  // Staying below half the smallest side keeps opposite chamfers from meeting: a box of 2 by 1 by
  // 4 takes 0.06 by default and at most 0.49.
  b = std::min(b, 0.49f * smallest);
  // Each corner gives three points, one on each of the faces that meet there.
  std::vector<Vec3> p;
  // Gives the index of a corner's first point and must match the order of the loops below, x
  // outermost and z innermost: (1, -1, 1) is corner 5, so its points are 15, 16 and 17. Adding 0,
  // 1 or 2 picks the point on the x, y or z face.
  auto corner = [](int sx, int sy, int sz) {
    return ((sx > 0) << 2 | (sy > 0) << 1 | (sz > 0)) * 3;
  };
  for (int sx : {-1, 1})
    for (int sy : {-1, 1})
      for (int sz : {-1, 1}) {
        const Vec3 s(static_cast<float>(sx), static_cast<float>(sy), static_cast<float>(sz));
        p.push_back(centre + s * Vec3(h.x, h.y - b, h.z - b));
        p.push_back(centre + s * Vec3(h.x - b, h.y, h.z - b));
        p.push_back(centre + s * Vec3(h.x - b, h.y - b, h.z));
      }
  std::vector<std::vector<int>> faces;
  // The six faces, each ringed through its four corners.
  for (int s : {-1, 1}) {
    faces.push_back(
        {corner(s, -1, -1) + 0, corner(s, 1, -1) + 0, corner(s, 1, 1) + 0, corner(s, -1, 1) + 0});
    faces.push_back(
        {corner(-1, s, -1) + 1, corner(1, s, -1) + 1, corner(1, s, 1) + 1, corner(-1, s, 1) + 1});
    faces.push_back(
        {corner(-1, -1, s) + 2, corner(1, -1, s) + 2, corner(1, 1, s) + 2, corner(-1, 1, s) + 2});
  }
  // With no bevel the three points of a corner coincide, so the six faces already close the box.
  if (b > 0.0f) {
    // The twelve chamfers and the eight corner triangles.
    for (int s : {-1, 1})
      for (int t : {-1, 1}) {
        faces.push_back(
            {corner(s, t, -1) + 0, corner(s, t, -1) + 1, corner(s, t, 1) + 1, corner(s, t, 1) + 0});
        faces.push_back(
            {corner(s, -1, t) + 0, corner(s, -1, t) + 2, corner(s, 1, t) + 2, corner(s, 1, t) + 0});
        faces.push_back(
            {corner(-1, s, t) + 1, corner(-1, s, t) + 2, corner(1, s, t) + 2, corner(1, s, t) + 1});
      }
    for (int c = 0; c < 8; ++c) faces.push_back({c * 3, c * 3 + 1, c * 3 + 2});
  }
  convex(p, faces);
  return *this;
}

// The floor and top edges on each side run parallel, whatever the sizes and the shift, so every
// side is flat and can be cut as one ring.
MeshBuilder& MeshBuilder::taper(Vec3 centre, Vec2 bottom, Vec2 top, float height, float topShift) {
  const float y0 = centre.y - height * 0.5f, y1 = centre.y + height * 0.5f;
  std::vector<Vec3> p;
  for (int sx : {-1, 1})
    for (int sz : {-1, 1}) {
      p.push_back({centre.x + sx * bottom.x * 0.5f, y0, centre.z + sz * bottom.y * 0.5f});
      p.push_back({centre.x + sx * top.x * 0.5f, y1, centre.z + topShift + sz * top.y * 0.5f});
    }
  // Corner k = (sx, sz) holds its floor point at 2k and its top point at 2k + 1.
  convex(p, {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 3, 2}, {4, 5, 7, 6}, {0, 1, 5, 4}, {2, 3, 7, 6}});
  return *this;
}

MeshBuilder& MeshBuilder::cylinder(Vec3 centre, Vec3 axis, float radius, float length, int sides,
                                   float bevel) {
  axis = glm::normalize(axis);
  // Two directions across the axis span the rings. The helper changes from y to x when the axis is
  // nearly upright, because a cross product with a parallel vector vanishes.
  const Vec3 u = glm::normalize(std::abs(axis.y) < 0.9f ? glm::cross(axis, Vec3(0, 1, 0))
                                                        : glm::cross(axis, Vec3(1, 0, 0)));
  const Vec3 v = glm::cross(axis, u);
  const float half = length * 0.5f;
  // Keeps some cap and some straight wall: radius 0.5, length 0.2 and bevel 0.3 give 0.09, with
  // rings at -0.1, -0.01, 0.01 and 0.1. A negative bevel means none here, unlike in box().
  const float b = std::min(bevel, std::min(radius, half) * 0.9f);
  // Rings from one end to the other: the caps' edges, and the chamfers' inner edges if bevelled.
  struct Ring {
    float along, r;
  };
  std::vector<Ring> rings;
  if (b > 0.0f)
    rings = {{-half, radius - b}, {-half + b, radius}, {half - b, radius}, {half, radius - b}};
  else
    rings = {{-half, radius}, {half, radius}};
  std::vector<Vec3> p;
  for (const Ring& ring : rings)
    for (int i = 0; i < sides; ++i) {
      const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(sides);
      p.push_back(centre + axis * ring.along + (u * std::cos(a) + v * std::sin(a)) * ring.r);
    }
  std::vector<std::vector<int>> faces;
  std::vector<int> first, last;
  const int n = sides;
  const int count = static_cast<int>(rings.size());
  for (int i = 0; i < n; ++i) {
    // Point i of ring r sits at r * sides + i, so the caps are the first and last runs of `sides`
    // points.
    first.push_back(i);
    last.push_back((count - 1) * n + i);
  }
  faces.push_back(first);
  faces.push_back(last);
  // The remainder joins the last facet back to the ring's first point.
  for (int r = 0; r + 1 < count; ++r)
    for (int i = 0; i < n; ++i)
      faces.push_back({r * n + i, r * n + (i + 1) % n, (r + 1) * n + (i + 1) % n, (r + 1) * n + i});
  convex(p, faces);
  return *this;
}

MeshBuilder& MeshBuilder::add(const Mesh& mesh, const Mat4& transform) {
  for (int copy = 0; copy < (mirror_ ? 2 : 1); ++copy) {
    // Indices in the given mesh count from its own first vertex, so they are moved past what is
    // already gathered, separately for each copy.
    const auto base = static_cast<std::uint32_t>(mesh_.positions.size());
    for (const Vec3& q : mesh.positions) {
      Vec3 w = Vec3(transform * Vec4(q, 1.0f));
      if (copy == 1) w.x = -w.x;
      mesh_.positions.push_back(w);
    }
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
      const std::uint32_t a = base + mesh.indices[i], b = base + mesh.indices[i + 1],
                          c = base + mesh.indices[i + 2];
      // A mirror turns the winding over; put it back.
      if (copy == 1)
        mesh_.indices.insert(mesh_.indices.end(), {a, c, b});
      else
        mesh_.indices.insert(mesh_.indices.end(), {a, b, c});
    }
  }
  return *this;
}

std::shared_ptr<const Mesh> MeshBuilder::build(float smoothAngle) const {
  // A copy, so that parts added later do not change a mesh already handed out.
  auto m = std::make_shared<Mesh>(mesh_);
  m->smoothAngle = smoothAngle;
  return m;
}

}  // namespace sb
