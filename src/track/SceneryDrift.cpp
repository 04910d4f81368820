#include "track/SceneryDrift.h"

#include <cmath>

void SceneryDrift::onLateUpdate() {
  if (!camera) return;
  const sb::Vec3 eye = camera->transform().position();
  for (Piece& p : pieces) {
    if (!p.object) continue;
    const float x = p.home.x + tile * std::round((eye.x - p.home.x) / tile);
    const float z = p.home.z + tile * std::round((eye.z - p.home.z) / tile);
    p.object->transform().setPosition({x, eye.y + p.home.y, z});
  }
}
