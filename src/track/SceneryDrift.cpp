#include "track/SceneryDrift.h"

#include <algorithm>
#include <cmath>

void SceneryDrift::onLateUpdate() {
  if (!camera) return;
  const sb::Vec3 eye = camera->transform().position();
  sb::Transform& own = transform();
  // Only a plain root carries its children's world heights exactly as it is told: elsewhere
  // every piece is placed in the world frame.
  const bool carries =
      !own.parent() && own.localRotation() == sb::kIdentity && own.localScale() == sb::Vec3(1.0f);
  if (carries) {
    const sb::Vec3 height{0.0f, eye.y, 0.0f};
    if (own.localPosition() != height) own.setLocalPosition(height);
  }
  for (Piece& p : pieces) {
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
    sb::GameObject* object = p.object.get();
    if (!object) continue;
    sb::Transform& t = object->transform();
    if (!carries || t.parent() != &own) {
      t.setPosition({x, eye.y + p.home.y, z});
      continue;
    }
    // Under this object the world height is eye.y + home.y to the bit, and x and z as they are.
    const sb::Vec3 local{x, p.home.y, z};
    if (t.localPosition() != local) t.setLocalPosition(local);
  }
}
