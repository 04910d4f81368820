/*
 * Turns the lanes' local points into world points and segments, and keeps both until they go
 * stale. The two world getters call refresh first, so a caller never has to; they do need lanes to
 * be set, because refresh dereferences it.
 */
#include "track/RoadLine.h"

#include "platform/core/GameObject.h"

void RoadLine::onCreate() {
  if (laneCount() > 0 && !lane(0).empty()) refresh();
}

void RoadLine::refresh() const {
  const sb::Transform& t = transform();
  // Both the transform's change count and the address of the lane list must match. Editing a list
  // in place would go unnoticed.
  if (worldStamp_ == t.changeCount() && worldOf_ == lanes.get()) return;
  const sb::Mat4 toWorld = t.localToWorld();
  world_.resize(lanes->size());
  segments_.resize(lanes->size());
  for (std::size_t l = 0; l < lanes->size(); ++l) {
    world_[l].clear();
    for (const sb::Vec3& p : (*lanes)[l])
      world_[l].push_back(sb::Vec3(toWorld * sb::Vec4(p, 1.0f)));
    segments_[l].clear();
    // Writing i + 1 < size keeps an empty lane from wrapping below zero; n points give n - 1
    // segments.
    for (std::size_t i = 0; i + 1 < world_[l].size(); ++i) {
      Segment s;
      s.a = world_[l][i];
      s.b = world_[l][i + 1];
      s.ab = s.b - s.a;
      s.way = glm::normalize(s.ab);
      s.length = glm::length(s.ab);
      s.length2 = glm::dot(s.ab, s.ab);
      const sb::Vec3 flat(s.ab.x, 0.0f, s.ab.z);
      s.flat = glm::length(flat) > 1e-3f;
      if (s.flat) s.flatWay = glm::normalize(flat);
      segments_[l].push_back(s);
    }
  }
  worldStamp_ = t.changeCount();
  worldOf_ = lanes.get();
}

sb::Vec3 RoadLine::worldPoint(std::size_t lane, std::size_t i) const {
  refresh();
  return world_[lane][i];
}

const std::vector<RoadLine::Segment>& RoadLine::worldSegments(std::size_t lane) const {
  refresh();
  return segments_[lane];
}
