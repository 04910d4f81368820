/*
 * Expands an indexed mesh into separate triangle corners with smoothed normals. It first finds
 * each triangle's normal, then lists the triangles that touch each welded point, and last picks
 * for each corner the listed faces that lie close enough in angle to its own.
 */
#include "platform/render/MeshNormals.h"

#include <cmath>
#include <cstdint>
#include <unordered_map>

namespace sb {
namespace {

// Points closer than this are one point: builders emit the same corner from separate quads.
constexpr float kWeld = 1e-4f;

struct Cell {
  std::int64_t x, y, z;
  bool operator==(const Cell&) const = default;
};
struct CellHash {
  std::size_t operator()(const Cell& c) const {
    // Equality settles which cell is meant, so cells that share a hash cost only time.
    return static_cast<std::size_t>(c.x * 73856093 ^ c.y * 19349663 ^ c.z * 83492791);
  }
};
Cell cellOf(const Vec3& p) {
  // Corners are matched by rounded coordinates: x = 0.50003 falls in cell 5000, together with 0.5.
  return {std::llround(p.x / kWeld), std::llround(p.y / kWeld), std::llround(p.z / kWeld)};
}

}  // namespace

void shadedVertices(const Mesh& m, std::vector<float>& out) {
  out.clear();
  const std::size_t triangles = m.indices.size() / 3;
  std::vector<Vec3> area(triangles), unit(triangles);
  for (std::size_t t = 0; t < triangles; ++t) {
    const Vec3& a = m.positions[m.indices[3 * t]];
    const Vec3 n =
        glm::cross(m.positions[m.indices[3 * t + 1]] - a, m.positions[m.indices[3 * t + 2]] - a);
    const float len = glm::length(n);
    // Left unnormalized, the cross product is twice the area long, which is what weights the sum
    // below.
    area[t] = n;
    // A triangle without area gets an upward normal instead of a division by zero; its zero `area`
    // adds nothing to its neighbours.
    unit[t] = len > 0.0f ? n / len : Vec3(0.0f, 1.0f, 0.0f);
  }
  // The faces round each welded point.
  std::vector<std::uint32_t> point(m.positions.size());
  std::vector<std::vector<std::uint32_t>> faces;
  if (m.smoothAngle > 0.0f) {
    std::unordered_map<Cell, std::uint32_t, CellHash> ids;
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
      // The map's size before the insertion numbers new points 0, 1, 2 and so on, while a known
      // point keeps its number.
      auto [it, added] =
          ids.try_emplace(cellOf(m.positions[i]), static_cast<std::uint32_t>(ids.size()));
      point[i] = it->second;
    }
    faces.resize(ids.size());
    for (std::size_t t = 0; t < triangles; ++t)
      for (int k = 0; k < 3; ++k)
        faces[point[m.indices[3 * t + k]]].push_back(static_cast<std::uint32_t>(t));
  }
  // At 40 degrees this is about 0.77: facets 30 degrees apart (0.87) blend, while box sides at 90
  // degrees (0) stay sharp.
  const float crease = std::cos(glm::radians(m.smoothAngle));
  out.reserve(triangles * 18);
  for (std::size_t t = 0; t < triangles; ++t)
    for (int k = 0; k < 3; ++k) {
      const std::uint32_t index = m.indices[3 * t + k];
      Vec3 n = unit[t];
      if (m.smoothAngle > 0.0f) {
        Vec3 sum(0.0f);
        for (std::uint32_t f : faces[point[index]])
          if (glm::dot(unit[f], unit[t]) >= crease) sum += area[f];
        const float len = glm::length(sum);
        // If the sum cancels out, the corner keeps its face's own normal.
        if (len > 0.0f) n = sum / len;
      }
      const Vec3& p = m.positions[index];
      out.insert(out.end(), {p.x, p.y, p.z, n.x, n.y, n.z});
    }
}

}  // namespace sb
