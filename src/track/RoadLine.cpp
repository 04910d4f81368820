#include "track/RoadLine.h"

#include "platform/core/GameObject.h"

void RoadLine::onCreate() {
  if (laneCount() > 0 && !lane(0).empty()) worldPoint(0, 0);
}

sb::Vec3 RoadLine::worldPoint(std::size_t lane, std::size_t i) const {
  const sb::Transform& t = transform();
  if (worldStamp_ != t.changeCount() || worldOf_ != lanes.get()) {
    const sb::Mat4 toWorld = t.localToWorld();
    world_.resize(lanes->size());
    for (std::size_t l = 0; l < lanes->size(); ++l) {
      world_[l].clear();
      for (const sb::Vec3& p : (*lanes)[l])
        world_[l].push_back(sb::Vec3(toWorld * sb::Vec4(p, 1.0f)));
    }
    worldStamp_ = t.changeCount();
    worldOf_ = lanes.get();
  }
  return world_[lane][i];
}
