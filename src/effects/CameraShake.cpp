/*
 * Keeps one decaying shake and writes its offset to the camera on the same object each late frame.
 */
#include "effects/CameraShake.h"

#include <cmath>

#include "platform/render/Camera.h"

sb::Ref<CameraShake> CameraShake::instance;

void CameraShake::onCreate() {
  if (!instance) instance = this;
}

void CameraShake::kick(float amplitude, float seconds) {
  // Strength left, falling linearly: halfway through a kick of 1.0 it is 0.5, so a kick of 0.4 is
  // ignored and 0.6 takes over.
  const float now = length_ > 0.0f ? amplitude_ * left_ / length_ : 0.0f;
  if (amplitude < now) return;
  amplitude_ = amplitude;
  length_ = left_ = seconds;
}

void CameraShake::onLateUpdate() {
  auto* camera = gameObject().getComponent<sb::Camera>();
  if (!camera) return;
  left_ = std::max(0.0f, left_ - time().deltaTime);
  // Clears the last offset and returns before the division by length_, which is zero until a kick.
  if (left_ <= 0.0f) {
    camera->shake = sb::Vec3(0.0f);
    return;
  }
  // Three unrelated wobbles, fading out with the square of the time left.
  const float fade = left_ / length_;
  const float a = amplitude_ * fade * fade;
  const float t = static_cast<float>(time().time) * 6.2831853f;
  camera->shake = a * sb::Vec3(std::sin(t * 17.0f), std::sin(t * 23.0f + 1.3f) * 0.8f,
                               std::sin(t * 19.0f + 2.1f) * 0.6f);
}
