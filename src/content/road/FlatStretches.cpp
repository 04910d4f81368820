#include "content/road/FlatStretches.h"

#include <cmath>

namespace road {

namespace {

constexpr float kSame = 1e-4f;
constexpr float kStraight = 2e-5f;  // sine of the angle two ways may differ by and be one
// Shorter stretches stay in the mesh: a box for a band or two saves nothing.
constexpr float kShortest = 2.0f;

bool same(const sb::Vec3& a, const sb::Vec3& b) { return glm::distance(a, b) < kSame; }

// Whether the band from `a` to `b` lies in the rectangle the stretch from `first` began: the
// same way across and width, no bank, and straight on from the stretch's first band.
bool continues(const Station& first, const sb::Vec3& along, const Station& a, const Station& b) {
  if (std::abs(a.bank) > 0.0f || std::abs(b.bank) > 0.0f) return false;
  if (!same(first.right, b.right) || std::abs(first.width - b.width) > kSame) return false;
  const sb::Vec3 d = b.center - a.center;
  if (glm::length(d) < kSame) return false;
  const sb::Vec3 way = glm::normalize(d);
  return std::abs(glm::dot(way, first.right)) < kStraight &&
         glm::length(glm::cross(way, along)) < kStraight;
}

FlatBox boxUnder(const Station& from, const Station& to) {
  const sb::Vec3 across = glm::normalize(from.right);
  sb::Vec3 up = glm::normalize(glm::cross(to.center - from.center, across));
  if (glm::dot(up, from.up) < 0.0f) up = -up;
  const sb::Vec3 along = glm::cross(across, up);
  FlatBox box;
  box.center = (from.center + to.center) * 0.5f - up * (kSlabThickness * 0.5f);
  box.rotation = glm::normalize(glm::quat_cast(glm::mat3(across, up, along)));
  box.size = sb::Vec3(from.width, kSlabThickness, glm::distance(from.center, to.center));
  box.across = across;
  box.up = up;
  box.along = along;
  return box;
}

// Whether a point of the surface lies on a box's top face.
bool onTop(const FlatBox& box, const sb::Vec3& p) {
  const sb::Vec3 d = p - box.center;
  return std::abs(glm::dot(d, box.up) - box.size.y * 0.5f) < kSame * 10.0f &&
         std::abs(glm::dot(d, box.across)) <= box.size.x * 0.5f + kSame * 10.0f &&
         std::abs(glm::dot(d, box.along)) <= box.size.z * 0.5f + kSame * 10.0f;
}

}  // namespace

void splitFlatStretches(PieceShape& shape) {
  shape.flats.clear();
  for (const Section& section : shape.sections) {
    std::size_t i = 0;
    while (i + 1 < section.size()) {
      std::size_t end = i;
      const sb::Vec3 d = section[i + 1].center - section[i].center;
      const sb::Vec3 along = glm::length(d) > kSame ? glm::normalize(d) : sb::Vec3(0.0f);
      while (end + 1 < section.size() &&
             continues(section[i], along, section[end], section[end + 1]))
        ++end;
      if (glm::distance(section[i].center, section[end].center) >= kShortest)
        shape.flats.push_back(boxUnder(section[i], section[end]));
      i = std::max(end, i + 1);
    }
  }
  const sb::Mesh& surface = *shape.surface;
  auto curved = std::make_shared<sb::Mesh>();
  curved->positions = surface.positions;
  for (std::size_t t = 0; t + 2 < surface.indices.size(); t += 3) {
    bool covered = false;
    for (const FlatBox& box : shape.flats) {
      covered = true;
      for (std::size_t k = 0; k < 3 && covered; ++k)
        covered = onTop(box, surface.positions[surface.indices[t + k]]);
      if (covered) break;
    }
    if (!covered)
      curved->indices.insert(curved->indices.end(), surface.indices.begin() + t,
                             surface.indices.begin() + t + 3);
  }
  shape.curved = curved->indices.empty() ? nullptr : curved;
}

}  // namespace road
