#include "platform/render/DrawList.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/World.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"

namespace sb {
namespace {

Mat4 localMatrix(const Transform& t) {
  return glm::translate(Mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(Mat4(1.0f), t.localScale());
}

// Camera poses go without scale: a scaled camera object must not squash the picture.
Mat4 poseOf(const Transform& t) {
  return glm::translate(Mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

SpotLightView spotOf(const Light& light) {
  // Drawn where its object is drawn: a lamp on a car moves with the car's interpolated pose.
  const Mat4 m = drawMatrix(light.gameObject());
  SpotLightView s;
  s.position = Vec3(m[3]);
  const Vec3 forward = Vec3(m * Vec4(0.0f, 0.0f, 1.0f, 0.0f));
  const float length = glm::length(forward);
  s.direction = length > 0.0f ? forward / length : Vec3(0.0f, 0.0f, 1.0f);
  s.color = light.color * light.intensity;
  s.intensity = light.intensity;
  s.range = light.range;
  const float half = glm::radians(std::clamp(light.spotAngle, 1.0f, 179.0f) * 0.5f);
  s.cosOuter = std::cos(half);
  s.cosInner = std::cos(half * 0.6f);
  return s;
}

}  // namespace

Mat4 drawMatrix(const GameObject& object) {
  // A body moves in fixed steps; drawn between its last two, it moves smoothly at any rate.
  if (const auto* body = object.getComponent<RigidBody>(); body && body->created())
    return body->interpolatedWorldMatrix();
  const Transform& t = object.transform();
  const Transform* parent = t.parent();
  const Mat4 local = localMatrix(t);
  return parent ? drawMatrix(parent->gameObject()) * local : local;
}

void gatherScene(const World& world, SceneView& view) {
  view.items.clear();
  view.hasCamera = false;
  view.lightColor = Vec3(0.0f);
  view.spots.clear();
  for (const MeshRenderer& renderer : world.shown<MeshRenderer>()) {
    if (!renderer.enabled() || renderer.isDestroying()) continue;
    if (renderer.mesh && !renderer.mesh->indices.empty() && renderer.color.a > 0.0f)
      view.items.push_back({&renderer.mesh, drawMatrix(renderer.gameObject()), renderer.color,
                            renderer.castsShadow});
  }
  const Camera* chosen = nullptr;
  for (const Camera& camera : world.shown<Camera>()) {
    if (!camera.enabled() || camera.isDestroying()) continue;
    if (!chosen ||
        (chosen->gameObject().tag() != "MainCamera" && camera.gameObject().tag() == "MainCamera"))
      chosen = &camera;
  }
  float brightest = -1.0f;
  for (const Light& light : world.shown<Light>()) {
    if (!light.enabled() || light.isDestroying()) continue;
    if (light.type == LightType::Spot) {
      if (light.intensity > 0.0f && light.range > 0.0f) view.spots.push_back(spotOf(light));
    } else if (light.intensity > brightest) {
      brightest = light.intensity;
      view.lightDirection = glm::normalize(light.transform().forward());
      view.lightColor = light.color * std::max(0.0f, light.intensity);
    }
  }
  if (view.spots.size() > kMaxSpotLights) {
    // Stable, so lights of equal brightness keep their creation order from frame to frame.
    std::stable_sort(
        view.spots.begin(), view.spots.end(),
        [](const SpotLightView& a, const SpotLightView& b) { return a.intensity > b.intensity; });
    view.spots.resize(kMaxSpotLights);
  }
  if (!chosen) return;
  view.hasCamera = true;
  view.fieldOfView = chosen->fieldOfView;
  view.referenceAspect = chosen->referenceAspect;
  view.widestView = chosen->widestView;
  view.nearClip = chosen->nearClip;
  view.farClip = chosen->farClip;
  view.eye = chosen->transform().position() + chosen->shake;
  // The game's frame is left-handed (+z forward); GL's eye looks down -z, so mirror z.
  view.view = glm::scale(Mat4(1.0f), Vec3(1.0f, 1.0f, -1.0f)) *
              glm::inverse(glm::translate(Mat4(1.0f), chosen->shake) * poseOf(chosen->transform()));
}

}  // namespace sb
