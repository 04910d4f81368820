#pragma once

// A road mesh as the wheels read it. Every step each wheel sweeps a sphere over the few
// triangles under it; working out each triangle's plane and edges once, when the mesh's shape is
// built, and finding them in a small tree of our own costs a fraction of asking Bullet's tree,
// which hands each triangle over as bare corners.

#include <btBulletDynamicsCommon.h>

#include <cstdint>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Mesh.h"

namespace sb::physics {

struct GroundTriangle {
  GroundTriangle() = default;
  // `normal`: unit, on the side the triangle is ground from.
  GroundTriangle(const btVector3& a, const btVector3& b, const btVector3& c,
                 const btVector3& normal);

  btVector3 corner[3];
  btVector3 edge[3];  // corner[i] to corner[i + 1]
  // In the plane, square to edge[i], into the triangle; as long as edge[i].
  btVector3 inward[3];
  btVector3 normal;
  btVector3 lo, hi;  // bounds
  btScalar edgeInverseLength2[3];
};

class GroundMesh {
 public:
  GroundMesh() = default;
  // The mesh's triangles with `scale` applied, as its collision shape has them; triangles
  // without area are left out, as they can hold nothing.
  GroundMesh(const Mesh& mesh, const Vec3& scale);

  // Calls `visit(const GroundTriangle&)` for every triangle whose bounds meet the box.
  template <class Visit>
  void query(const btVector3& lo, const btVector3& hi, Visit&& visit) const;

  std::size_t size() const { return triangles_.size(); }

 private:
  // Depth first: an inner node's first child follows it, its second is at `next`. A leaf has
  // `count` triangles from `first`.
  struct Node {
    btVector3 lo, hi;
    std::uint32_t first = 0, count = 0, next = 0;
  };
  std::uint32_t build(std::vector<std::uint32_t>& order, std::uint32_t begin, std::uint32_t end,
                      std::vector<GroundTriangle>& from);

  std::vector<Node> nodes_;
  std::vector<GroundTriangle> triangles_;
};

inline bool boundsMeet(const btVector3& lo, const btVector3& hi, const btVector3& lo2,
                       const btVector3& hi2) {
  return lo.x() <= hi2.x() && lo2.x() <= hi.x() && lo.y() <= hi2.y() && lo2.y() <= hi.y() &&
         lo.z() <= hi2.z() && lo2.z() <= hi.z();
}

template <class Visit>
void GroundMesh::query(const btVector3& lo, const btVector3& hi, Visit&& visit) const {
  if (nodes_.empty()) return;
  std::uint32_t stack[64];
  int depth = 0;
  stack[depth++] = 0;
  while (depth > 0) {
    std::uint32_t index = stack[--depth];
    for (;;) {
      const Node& node = nodes_[index];
      if (!boundsMeet(lo, hi, node.lo, node.hi)) break;
      if (node.count) {
        for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
          const GroundTriangle& t = triangles_[i];
          if (boundsMeet(lo, hi, t.lo, t.hi)) visit(t);
        }
        break;
      }
      stack[depth++] = node.next;
      ++index;
    }
  }
}

}  // namespace sb::physics
