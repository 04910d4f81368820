#pragma once

#include "platform/core/Math.h"

namespace sb {

// The sun's depth picture of a square of the world round the place the camera looks at: one
// pass a frame, into a GLES 3 depth texture the mesh shader compares against with filtered taps.
// Its texels are few (a million) and its square no larger than the stretch of road the camera
// sees sharply: clearing and filling the map is much of a software rasterizer's frame.
class ShadowMap {
 public:
  static constexpr int kSize = 1024;
  static constexpr float kReach = 20.0f;  // half the square's side, in scene units

  ShadowMap();
  ~ShadowMap();
  ShadowMap(const ShadowMap&) = delete;
  ShadowMap& operator=(const ShadowMap&) = delete;

  // Aims the map at `focus` for light travelling along `lightDirection`; snapped to whole
  // texels so that shadow edges do not crawl as the camera moves.
  void aim(const Vec3& focus, const Vec3& lightDirection);
  const Mat4& lightViewProjection() const { return lightViewProjection_; }

  // Binds the map as the target with its depth program in use; `uLightViewProjection` is set.
  // The caller draws the casters through the same vertex layout as the mesh pass.
  void beginPass();
  // Back to the window's framebuffer and viewport.
  void endPass(int width, int height);
  unsigned texture() const { return texture_; }

 private:
  unsigned framebuffer_ = 0;
  unsigned texture_ = 0;
  unsigned program_ = 0;
  Mat4 lightViewProjection_{1.0f};
};

}  // namespace sb
