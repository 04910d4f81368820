#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Mesh.h"

namespace sb {

class World;

// A spot light as the shader takes it, in world space.
struct SpotLightView {
  Vec3 position{0.0f};
  Vec3 direction{0.0f, 0.0f, 1.0f};
  Vec3 color{0.0f};  // colour times intensity
  float range = 10.0f;
  float cosOuter = 0.0f;  // cosine of half the cone: no light outside
  float cosInner = 0.0f;  // full light inside; between the two it fades
  float intensity = 0.0f;
};

// The brightest this many spot lights light a frame; the rest are left out.
inline constexpr std::size_t kMaxSpotLights = 8;

struct DrawItem {
  const std::shared_ptr<const Mesh>* mesh = nullptr;  // the renderer component's, for this frame
  Mat4 model{1.0f};
  Vec4 color{1.0f};
  bool castsShadow = true;
};

// The 3-D part of one frame: what the camera sees and how it is lit, gathered from the world's
// shown MeshRenderers, cameras and lights.
struct SceneView {
  bool hasCamera = false;
  Mat4 view{1.0f};  // world to GL eye space (the game's +z forward becomes GL's -z)
  Vec3 eye{0.0f};
  float fieldOfView = 60.0f;  // the camera's vertical view on its reference screen
  float referenceAspect = 16.0f / 9.0f;
  float widestView = 100.0f;
  float nearClip = 0.3f;
  float farClip = 1000.0f;
  Vec3 lightDirection{0.0f, -1.0f, 0.0f};  // the way the light travels
  Vec3 lightColor{0.0f};                   // colour times intensity; black when unlit
  std::vector<SpotLightView> spots;        // at most kMaxSpotLights, the brightest
  std::vector<DrawItem> items;
};

// Fills `view` from the world, reusing its storage. Objects with a rigid body, and everything
// under them, are drawn at the body's interpolated pose.
void gatherScene(const World& world, SceneView& view);

// The matrix an object is drawn with.
Mat4 drawMatrix(const class GameObject& object);

}  // namespace sb
