#pragma once

#include <cmath>
#include <cstdint>

#define GLM_FORCE_RADIANS
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace sb {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// Rotation from angles in degrees about x, then y, then z applied as z-x-y, the order scene data
// is authored in (yaw outermost, so a yaw-only turn stays a yaw).
Quat eulerDegrees(float x, float y, float z);
Vec3 toEulerDegrees(const Quat& rotation);

// Critically damped spring from `current` towards `target`, updating `velocity` in place; it
// never overshoots. `smoothTime` is roughly the time to reach the target (at least 1e-4 s).
Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float maxSpeed, float deltaTime);

inline const Quat kIdentity{1.0f, 0.0f, 0.0f, 0.0f};

// std::round for a float (halves away from zero, the sign of zero kept), worked out inline: the
// library call is most of the work of a loop that places dozens of objects every frame.
inline float roundHalfAway(float v) {
  if (!(std::abs(v) < 8388608.0f)) return v;  // from 2^23 up every float is whole; NaN stays
  float whole = static_cast<float>(static_cast<std::int32_t>(v));  // towards zero, exactly
  if (std::abs(v - whole) >= 0.5f) whole += v < 0.0f ? -1.0f : 1.0f;
  return std::copysign(whole, v);
}

}  // namespace sb
