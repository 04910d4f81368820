#include "track/SceneryDrift.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

void SceneryDrift::onLateUpdate() {
  if (!camera) return;
  const sb::Vec3 eye = camera->transform().position();
  // The pieces share a parent: its inverse is worked out once, and again only if it moved.
  const sb::Transform* parent = nullptr;
  std::uint64_t parentChanges = 0;
  sb::Transform::Inverse intoParent{};
  for (Piece& p : pieces) {
    sb::GameObject* object = p.object.get();
    if (!object) continue;
    float x = p.home.x + tile * sb::roundHalfAway((eye.x - p.home.x) / tile);
    float z = p.home.z + tile * sb::roundHalfAway((eye.z - p.home.z) / tile);
    // A piece too near is pushed out along its own bearing, so those round the camera keep their
    // spread. Most are plainly far: a square sum a hundredth past the radius spares the hypot.
    const float dx = x - eye.x, dz = z - eye.z;
    const float reach = 1.01f * clearRadius;
    if (!(dx * dx + dz * dz > reach * reach))
      if (const float across = std::hypot(dx, dz); across < clearRadius) {
        const float out = clearRadius / std::max(across, 1e-3f);
        x = across > 1e-3f ? eye.x + dx * out : eye.x + clearRadius;
        z = eye.z + dz * out;
      }
    sb::Transform& t = object->transform();
    const sb::Vec3 at{x, eye.y + p.home.y, z};
    if (!t.parent()) {
      t.setPosition(at);
      continue;
    }
    if (t.parent() != parent || t.parent()->changeCount() != parentChanges) {
      parent = t.parent();
      parentChanges = parent->changeCount();
      intoParent = parent->inverse();
    }
    t.setLocalPosition(intoParent.apply(at));
  }
}
