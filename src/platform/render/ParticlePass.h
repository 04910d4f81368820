#pragma once

#include <vector>

#include "platform/core/Math.h"

namespace sb {

class ParticleSystem;

// Draws every live particle in one instanced call after the opaque meshes: blended, tested
// against the scene's depth without writing it, lit by the scene's light and fogged like it.
class ParticlePass {
 public:
  ParticlePass();
  ~ParticlePass();
  ParticlePass(const ParticlePass&) = delete;
  ParticlePass& operator=(const ParticlePass&) = delete;

  struct Frame {
    Mat4 viewProjection{1.0f};
    Vec3 eye{0.0f}, right{1, 0, 0}, up{0, 1, 0};
    Vec3 light{1.0f};  // what lights an unlit puff: the ambient plus some of the sun
    Vec3 fogColor{0.0f};
    Vec3 fog{0.0f};  // start, end, on
  };
  // Returns the draw calls made (0 or 1).
  int draw(const ParticleSystem& particles, const Frame& frame);
  // One puff of no size, drawn as a frame with particles draws: a driver that makes its shader
  // code at the first draw in a state makes it now, not in the frame the first puff appears.
  void warm();

 private:
  void submit(const Frame& frame);

  unsigned program_ = 0;
  unsigned vao_ = 0;
  unsigned instances_ = 0;
  std::vector<float> data_;
};

}  // namespace sb
