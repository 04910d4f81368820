/*
 * Converts between Euler degrees and quaternions and steps a damped spring. Nothing is remembered
 * here, so the caller of smoothDamp must keep velocity from one step to the next.
 */
#include "platform/core/Math.h"

#include <algorithm>
#include <cmath>

namespace sb {

Quat eulerDegrees(float x, float y, float z) {
  const Quat qx = glm::angleAxis(glm::radians(x), Vec3(1, 0, 0));
  const Quat qy = glm::angleAxis(glm::radians(y), Vec3(0, 1, 0));
  const Quat qz = glm::angleAxis(glm::radians(z), Vec3(0, 0, 1));
  return qy * qx * qz;
}

Vec3 toEulerDegrees(const Quat& q) {
  // Inverse of eulerDegrees (y * x * z); angles come back in [0, 360).
  const Mat4 m = glm::mat4_cast(q);
  // Column 2, row 1 of y * x * z is -sin(x); the entries read below carry a common factor cos(x),
  // which atan2 cancels.
  const float sx = -m[2][1];
  float x, y, z;
  if (std::abs(sx) < 0.99999f) {
    x = std::asin(sx);
    y = std::atan2(m[2][0], m[2][2]);
    z = std::atan2(m[0][1], m[1][1]);
  } else {
    // Near 90 degrees up or down cos(x) vanishes and y and z turn about the same axis, so z is set
    // to 0 and y takes the whole turn.
    x = sx > 0 ? glm::half_pi<float>() : -glm::half_pi<float>();
    y = std::atan2(-m[0][2], m[0][0]);
    z = 0;
  }
  auto wrap = [](float radians) {
    float d = std::fmod(glm::degrees(radians), 360.0f);
    // fmod keeps the sign, so -90 comes back as 270.
    return d < 0 ? d + 360.0f : d;
  };
  return {wrap(x), wrap(y), wrap(z)};
}

Vec3 smoothDamp(const Vec3& current, const Vec3& target, Vec3& velocity, float smoothTime,
                float maxSpeed, float deltaTime) {
  smoothTime = std::max(1e-4f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  // A cheap, accurate stand-in for exp(-x) over the range springs use.
  const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  Vec3 change = current - target;
  // Limits the gap the spring acts on: with maxSpeed 10 and smoothTime 0.5, a target 20 away pulls
  // as if it were 5 away.
  const float maxChange = maxSpeed * smoothTime;
  const float length = glm::length(change);
  if (std::isfinite(maxChange) && length > maxChange && length > 0.0f)
    change *= maxChange / length;
  const Vec3 reachable = current - change;
  const Vec3 temp = (velocity + omega * change) * deltaTime;
  velocity = (velocity - omega * temp) * decay;
  Vec3 output = reachable + (change + temp) * decay;
  // A positive product means the step went past the target; landing on it with no velocity
  // prevents a swing back.
  if (glm::dot(target - current, output - target) > 0.0f) {
    output = target;
    velocity = Vec3(0.0f);
  }
  return output;
}

}  // namespace sb
