#pragma once

#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Mesh.h"

namespace sb {

// Gathers low-poly parts into one mesh: bevelled boxes, tapered blocks (cabins, wedges),
// cylinders (wheels, posts, coins) and any mesh placed by a matrix. Every part is convex and
// its faces are wound outwards from its own centre, whatever order its points come in.
class MeshBuilder {
 public:
  // A box of `size` centred at `centre` whose twelve edges are chamfered by `bevel`; a negative
  // bevel takes the house chamfer, 6% of the smallest side.
  MeshBuilder& box(Vec3 centre, Vec3 size, float bevel = -1.0f);
  // A block whose floor is `bottom` (x by z) at `centre.y - height / 2` and whose top is `top`
  // (x by z) at `centre.y + height / 2`, shifted along z by `topShift`: a cabin with raked
  // screens, a wedge, a bonnet scoop.
  MeshBuilder& taper(Vec3 centre, Vec2 bottom, Vec2 top, float height, float topShift = 0.0f);
  // A cylinder along `axis` (unit) with `sides` facets, its rims chamfered by `bevel`.
  MeshBuilder& cylinder(Vec3 centre, Vec3 axis, float radius, float length, int sides = 16,
                        float bevel = 0.0f);
  // Another mesh through a matrix.
  MeshBuilder& add(const Mesh& mesh, const Mat4& transform = Mat4(1.0f));
  // Later parts are mirrored across x = 0 as well while on (a car's left and right lamps).
  MeshBuilder& mirrorX(bool on) {
    mirror_ = on;
    return *this;
  }

  bool empty() const { return mesh_.indices.empty(); }
  std::shared_ptr<const Mesh> build(float smoothAngle = 40.0f) const;

 private:
  void convex(const std::vector<Vec3>& points, const std::vector<std::vector<int>>& faces);
  void face(const std::vector<Vec3>& points, const std::vector<int>& ring, Vec3 inside);

  Mesh mesh_;
  bool mirror_ = false;
};

}  // namespace sb
