/*
 * Turns a mesh's triangles, scaled, into a bounding-box tree stored in two flat arrays. The
 * constructor drops triangles with almost no area, then build recursively splits an index list and
 * copies the triangles out leaf by leaf, so each leaf owns one contiguous run of triangles_. Every
 * triangle carries its edge data and bounds, worked out once here.
 */
#include "platform/physics/GroundMesh.h"

#include <algorithm>

namespace sb::physics {

namespace {

constexpr std::uint32_t kLeafSize = 4;
constexpr btScalar kEpsilon = btScalar(1e-9);

btVector3 toBtScaled(const Vec3& p, const Vec3& scale) {
  const Vec3 s = p * scale;
  return btVector3(s.x, s.y, s.z);
}

}  // namespace

GroundTriangle::GroundTriangle(const btVector3& a, const btVector3& b, const btVector3& c,
                               const btVector3& n)
    : corner{a, b, c}, normal(n), lo(a), hi(a) {
  for (int k = 0; k < 3; ++k) {
    edge[k] = corner[(k + 1) % 3] - corner[k];
    // Lies in the triangle's plane, square to the edge: for corners (0,0,0), (1,0,0), (0,1,0) and
    // normal (0,0,1), the first is (0,1,0), towards the third corner.
    inward[k] = normal.cross(edge[k]);
    const btScalar length2 = edge[k].length2();
    // Zero stands for an edge too short to divide by.
    edgeInverseLength2[k] = length2 < kEpsilon ? btScalar(0) : 1 / length2;
    lo.setMin(corner[k]);
    hi.setMax(corner[k]);
  }
  // Corners that turn the other way about the normal (a box's faces, given their normals) would
  // leave the edge normals pointing out.
  if (inward[0].dot(corner[2] - corner[0]) < 0)
    for (btVector3& v : inward) v = -v;
}

GroundMesh::GroundMesh(const Mesh& mesh, const Vec3& scale) {
  std::vector<GroundTriangle> found;
  found.reserve(mesh.indices.size() / 3);
  for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
    btVector3 c[3];
    for (int k = 0; k < 3; ++k)
      c[k] = toBtScaled(mesh.positions[mesh.indices[i + static_cast<std::size_t>(k)]], scale);
    // Taken from the scaled corners, so its length is twice the scaled area and its direction
    // follows their winding.
    const btVector3 n = (c[1] - c[0]).cross(c[2] - c[0]);
    if (n.length2() < kEpsilon) continue;
    found.emplace_back(c[0], c[1], c[2], n.normalized());
  }
  // With nothing kept there is no root node, and build would read order[0] of an empty list.
  if (found.empty()) return;
  std::vector<std::uint32_t> order(found.size());
  for (std::uint32_t i = 0; i < order.size(); ++i) order[i] = i;
  triangles_.reserve(found.size());
  nodes_.reserve(2 * found.size() / kLeafSize + 2);
  build(order, 0, static_cast<std::uint32_t>(order.size()), found);
}

std::uint32_t GroundMesh::build(std::vector<std::uint32_t>& order, std::uint32_t begin,
                                std::uint32_t end, std::vector<GroundTriangle>& from) {
  // An index rather than a reference, since the recursive calls append to nodes_ and may move it.
  const auto index = static_cast<std::uint32_t>(nodes_.size());
  nodes_.emplace_back();
  btVector3 lo = from[order[begin]].lo, hi = from[order[begin]].hi;
  btVector3 centreLo = lo + hi, centreHi = centreLo;  // twice the centres: only their order counts
  for (std::uint32_t i = begin; i < end; ++i) {
    const GroundTriangle& t = from[order[i]];
    lo.setMin(t.lo);
    hi.setMax(t.hi);
    centreLo.setMin(t.lo + t.hi);
    centreHi.setMax(t.lo + t.hi);
  }
  nodes_[index].lo = lo;
  nodes_[index].hi = hi;
  if (end - begin <= kLeafSize) {
    nodes_[index].first = static_cast<std::uint32_t>(triangles_.size());
    nodes_[index].count = end - begin;
    for (std::uint32_t i = begin; i < end; ++i) triangles_.push_back(from[order[i]]);
    return index;
  }
  // Halves by count along the widest spread of centres: the tree stays balanced, so a query's
  // stack stays shallow however the triangles lie.
  const int axis = (centreHi - centreLo).maxAxis();
  // Ten triangles split into 5 and 5, then each 5 into 2 and 3, which are leaves.
  const std::uint32_t middle = begin + (end - begin) / 2;
  std::nth_element(order.begin() + begin, order.begin() + middle, order.begin() + end,
                   [&](std::uint32_t a, std::uint32_t b) {
                     return (from[a].lo + from[a].hi)[axis] < (from[b].lo + from[b].hi)[axis];
                   });
  // The first half's node lands at index + 1, so only the second half's place is stored, in next.
  build(order, begin, middle, from);
  nodes_[index].next = build(order, middle, end, from);
  return index;
}

}  // namespace sb::physics
