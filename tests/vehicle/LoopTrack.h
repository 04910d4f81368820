#pragma once

// A vertical loop of road for driving tests: a ribbon that starts at the origin heading +z,
// climbs round a circle of `radius` and comes down `shift` to the side of where it began.

#include <cmath>
#include <memory>
#include <numbers>

#include "platform/core/Mesh.h"

namespace sbtest {

struct LoopTrack {
  float radius = 6.0f;
  float shift = 5.0f;
  float width = 3.0f;
  int segments = 96;

  float angleAt(const sb::Vec3& p) const {
    float a = std::atan2(p.z, radius - p.y);
    if (a < 0) a += 2.0f * std::numbers::pi_v<float>;
    return a;
  }
  float centreX(float angle) const { return shift * angle / (2.0f * std::numbers::pi_v<float>); }

  std::shared_ptr<const sb::Mesh> mesh() const {
    auto m = std::make_shared<sb::Mesh>();
    for (int i = 0; i <= segments; ++i) {
      const float a = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / segments;
      const sb::Vec3 c(centreX(a), radius - radius * std::cos(a), radius * std::sin(a));
      m->positions.push_back(c - sb::Vec3(width * 0.5f, 0, 0));
      m->positions.push_back(c + sb::Vec3(width * 0.5f, 0, 0));
    }
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(segments); ++i) {
      const std::uint32_t l0 = 2 * i, r0 = l0 + 1, l1 = l0 + 2, r1 = l0 + 3;
      m->indices.insert(m->indices.end(), {l0, l1, r0, r0, l1, r1});
    }
    return m;
  }
};

}  // namespace sbtest
